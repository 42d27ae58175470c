#include "sketchvane/model/DialogImport.h"

#include "sketchvane/model/SketchvanePrompt.h"

#include "sketchvane/model/ModelLog.h"

#include <QDomElement>

DialogImport::DialogImport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogImport"));
    setWindowTitle(tr("Bild import"));
    setWindowModality(Qt::WindowModal);
}

void DialogImport::setScene(RenderScene* scene)
{
    this->scene = scene;
}

void DialogImport::showDxfDialog()
{
    qCDebug(lcSketchvaneModel) << "DialogImport::showDxfDialog" << "no DXF import yet";
    SketchvanePrompt::information(nullptr, tr("DXF"), tr("DXF drawings cannot be imported yet."));
}

void DialogImport::clear()
{
    loaded.clear();
}

void DialogImport::getXML(QDomNode& parent, QDomDocument& document)
{
    const QDomElement kept = loaded.documentElement();
    parent.appendChild(kept.isNull() ? document.createElement(QStringLiteral("Importer"))
                                     : document.importNode(kept, true));
}

bool DialogImport::loadFromXML(QDomNode& node)
{
    clear();
    qCDebug(lcSketchvaneModel) << "DialogImport::loadFromXML" << "load Importer from xml";
    if (node.isNull())
        return false;
    loaded.appendChild(loaded.importNode(node, true));
    return true;
}
