#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

// The circle tool: arcs and circles through picked points.
// For now it holds only what the CAD container gives it; its gestures arrive with its state.
class CADCircleMode : public CADToolMode
{
public:
    CADCircleMode();
};
