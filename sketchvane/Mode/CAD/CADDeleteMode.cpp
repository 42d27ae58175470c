#include "sketchvane/Mode/CAD/CADDeleteMode.h"

// Drawn above the drawing.
CADDeleteMode::CADDeleteMode() : CADToolMode(6)
{
}
