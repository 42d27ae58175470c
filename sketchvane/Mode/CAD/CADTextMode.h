#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

// The text tool: stroke text laid along a line or an arc.
// For now it holds only what the CAD container gives it; its gestures arrive with its state.
class CADTextMode : public CADToolMode
{
public:
    CADTextMode();
};
