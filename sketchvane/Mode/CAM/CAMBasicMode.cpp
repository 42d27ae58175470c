/*
 * Ties a CAM tool to the registry, the CAM container and the scene, and switches its hint and
 * visibility. The constructor registers the tool while camMode is still null; setCamMode supplies
 * the container later. Derived tools pass layerAndCutterChosen before they stamp a new operation.
 */
#include "sketchvane/Mode/CAM/CAMBasicMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"

CAMBasicMode::CAMBasicMode()
{
    visible = false;
    ModuleRegistry::instance()->registerCamToolMode(this);
}

void CAMBasicMode::setCamMode(CAMMode* camMode)
{
    this->camMode = camMode;
    // UniqueConnection keeps a repeated call from connecting the slot twice. The slot is virtual,
    // so a derived tool's override runs.
    if (CADMode* cadMode = ModuleRegistry::instance()->getCadMode())
        connect(cadMode, &CADMode::resetSignal, this, &CAMBasicMode::drawingReset, Qt::UniqueConnection);
    if (RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine())
        view->getScene()->addObject(this);
}

void CAMBasicMode::showHint(const QString& hint)
{
    if (Sketchvane* mainWidget = ModuleRegistry::instance()->getMainWidget())
        mainWidget->setInfoText(hint);
}

void CAMBasicMode::appear(const QString& hint)
{
    showHint(hint);
    visible = true;
}

void CAMBasicMode::disappear()
{
    showHint(QString());
    visible = false;
}

bool CAMBasicMode::layerAndCutterChosen()
{
    // True also means that camMode is not null, which callers rely on when they call initGcode
    // without a check of their own.
    if (camMode && camMode->currentLayer() && camMode->currentCutter())
        return true;
    qCDebug(lcSketchvaneCam) << "CAMBasicMode::layerAndCutterChosen" << "no layer or no cutter";
    showHint(tr("Wähle zuerste einen Fräser und einen Layer."));
    if (camMode)
        camMode->showLayerSelection();
    return false;
}

void CAMBasicMode::drawingReset()
{
}
