#include "sketchvane/cam/CAMMode.h"

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QDomElement>

CAMMode::CAMMode() : selector(std::make_shared<Selector>())
{
    selector->setGraphs(&tabGraphs);
}

CAMMode::~CAMMode() = default;

void CAMMode::registerMode()
{
    ModuleRegistry::instance()->setCamMode(this);
}

void CAMMode::getXML(QDomNode& parent, QDomDocument& document)
{
    QDomElement cam = document.createElement(QStringLiteral("CAM"));
    cam.setAttribute(QStringLiteral("max_gcode_nr"), BasicGcode::getMaxGcodeNr());
    cam.setAttribute(QStringLiteral("max_layer_nr"), CAMLayer::getMaxLayerNr());
    cam.setAttribute(QStringLiteral("max_cutter_nr"), DMFraeser::getMaxCutterNr());
    parent.appendChild(cam);
    for (QDomNode child = loaded.documentElement().firstChild(); !child.isNull(); child = child.nextSibling())
        cam.appendChild(document.importNode(child, true));
}

bool CAMMode::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << "load CAM from xml";
    const QDomElement cam = node.firstChildElement(QStringLiteral("CAM"));
    if (cam.isNull())
        return false;
    loaded.clear();
    loaded.appendChild(loaded.importNode(cam, true));
    const auto counter = [&cam](const char* name) {
        return cam.attribute(QLatin1String(name), QStringLiteral("0")).toInt();
    };
    BasicGcode::setMaxGcodeNr(counter("max_gcode_nr"));
    CAMLayer::setMaxLayerNr(counter("max_layer_nr"));
    DMFraeser::setMaxCutterNr(counter("max_cutter_nr"));
    return true;
}

void CAMMode::clear()
{
    BasicGcode::setMaxGcodeNr(0);
    CAMLayer::setMaxLayerNr(0);
    DMFraeser::setMaxCutterNr(0);
    loaded.clear();
    tabGraphs.clear();
}

void CAMMode::showExportDialog()
{
    qCDebug(lcSketchvaneCam) << "CAMMode::showExportDialog";
}

void CAMMode::showDeleteDialog()
{
    qCDebug(lcSketchvaneCam) << "CAMMode::showDeleteDialog";
}
