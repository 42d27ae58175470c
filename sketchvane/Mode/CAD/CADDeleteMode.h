#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

// The delete tool: removes what is clicked or framed.
// For now it holds only what the CAD container gives it; its gestures arrive with its state.
class CADDeleteMode : public CADToolMode
{
public:
    CADDeleteMode();
};
