#include "sketchvane/cam/BasicGcode.h"

namespace {

// Above the grid (2), below the drawing (5).
const int OperationLevel = 3;

} // namespace

BasicGcode::BasicGcode()
{
    zLevel = OperationLevel;
}
