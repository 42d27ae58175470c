#include "sketchvane/Mode/CAD/CADPathMode.h"

// Drawn above the drawing.
CADPathMode::CADPathMode() : CADToolMode(6)
{
}
