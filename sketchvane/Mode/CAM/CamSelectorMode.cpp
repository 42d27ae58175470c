#include "sketchvane/Mode/CAM/CamSelectorMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/ModuleRegistry.h"

namespace {

// Above the drawing (5), beside the CAD tools.
const int SelectorLevel = 6;
const QColor SelectionColor(QStringLiteral("#ffaf40"));
const double SelectionPenWidth = 2.0;
// The start point that stands for no gesture.
const QPointF NoStart(-10000, -10000);

} // namespace

CamSelectorMode::CamSelectorMode() : startPoint(NoStart)
{
    zLevel = SelectorLevel;
    visible = false;
    pen = QPen(QBrush(SelectionColor, Qt::SolidPattern), SelectionPenWidth, Qt::SolidLine, Qt::RoundCap,
               Qt::RoundJoin);
    ModuleRegistry* registry = ModuleRegistry::instance();
    if (RenderEngine2D* view = registry->getRenderEngine())
        view->getScene()->addObject(this);
    registry->registerSelectorMode(this);
}

void CamSelectorMode::setCamMode(CAMMode* camMode)
{
    camModePtr = camMode;
    if (camSelectorFlag && camModePtr)
        selector = camModePtr->getSelector();
}

void CamSelectorMode::setCadMode(CADMode* cadMode)
{
    if (!camSelectorFlag && cadMode)
        selector = cadMode->getSelector();
}

void CamSelectorMode::useCamSelector()
{
    camSelectorFlag = true;
    if (camModePtr)
        selector = camModePtr->getSelector();
}

void CamSelectorMode::activate()
{
    visible = true;
    reset();
    ModuleRegistry::instance()->updateView();
}

void CamSelectorMode::deactivate()
{
    visible = false;
    ModuleRegistry::instance()->updateView();
}

void CamSelectorMode::reset()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::reset";
    rectMode = false;
    startPoint = NoStart;
}

void CamSelectorMode::curPosition(int x, int y)
{
    cursor = ModuleRegistry::instance()->mapToScene(x, y);
    ModuleRegistry::instance()->updateView();
}

void CamSelectorMode::startSelect()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::startSelect";
    startPoint = cursor;
    ModuleRegistry::instance()->updateView();
}

void CamSelectorMode::checkStart()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::checkStart";
}

void CamSelectorMode::selectRect()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::selectRect";
    rectMode = true;
}

void CamSelectorMode::select()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::select";
    rectMode = false;
}
