#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

// The path tool: polylines of lines, joined to the nodes and connections they start or end on.
// For now it holds only what the CAD container gives it; its gestures arrive with its state.
class CADPathMode : public CADToolMode
{
public:
    CADPathMode();
};
