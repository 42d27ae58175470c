#include "sketchvane/cam/CAMMode.h"

#include "sketchvane/cam/CamLog.h"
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
    cam.setAttribute(QStringLiteral("max_gcode_nr"), maxGcodeNr);
    cam.setAttribute(QStringLiteral("max_layer_nr"), maxLayerNr);
    cam.setAttribute(QStringLiteral("max_cutter_nr"), maxCutterNr);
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
        return cam.attribute(QLatin1String(name), QStringLiteral("0")).toUInt();
    };
    maxGcodeNr = counter("max_gcode_nr");
    maxLayerNr = counter("max_layer_nr");
    maxCutterNr = counter("max_cutter_nr");
    return true;
}

void CAMMode::clear()
{
    maxGcodeNr = 0;
    maxLayerNr = 0;
    maxCutterNr = 0;
    loaded.clear();
    tabGraphs.clear();
}
