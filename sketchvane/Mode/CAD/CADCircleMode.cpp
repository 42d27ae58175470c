#include "sketchvane/Mode/CAD/CADCircleMode.h"

// Drawn above the drawing.
CADCircleMode::CADCircleMode() : CADToolMode(6)
{
}
