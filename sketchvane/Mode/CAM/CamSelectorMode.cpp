#include "sketchvane/Mode/CAM/CamSelectorMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/ModuleRegistry.h"

namespace {

// Above the drawing (5), beside the CAD tools.
const int SelectorLevel = 6;
const QColor SelectionColor(QStringLiteral("#ffaf40"));
const double SelectionPenWidth = 2.0;

} // namespace

CamSelectorMode::CamSelectorMode()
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
