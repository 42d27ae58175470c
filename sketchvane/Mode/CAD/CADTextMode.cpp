#include "sketchvane/Mode/CAD/CADTextMode.h"

// Drawn on the drawing's level.
CADTextMode::CADTextMode() : CADToolMode(5)
{
}
