#include "sketchvane/Mode/CAD/CADToolMode.h"

#include "sketchvane/editor/Selector.h"

CADToolMode::CADToolMode(int zLevel)
{
    this->zLevel = zLevel;
    visible = false;
}

void CADToolMode::setSelector(std::shared_ptr<Selector> selector)
{
    this->selector = std::move(selector);
}

void CADToolMode::setCadMode(CADMode* cadMode)
{
    this->cadMode = cadMode;
}
