#pragma once

#include "sketchvane/base/RenderObject.h"

#include <memory>

class CADMode;
class Selector;

// What the four CAD tools share: the CAD container's selector and the container itself, both
// handed over by the container when it builds them. A tool draws its preview through the scene,
// invisible until its state makes it active.
class CADToolMode : public RenderObject
{
public:
    void setSelector(std::shared_ptr<Selector> selector);
    void setCadMode(CADMode* cadMode);

protected:
    explicit CADToolMode(int zLevel);

    std::shared_ptr<Selector> selector;
    CADMode* cadMode = nullptr;
};
