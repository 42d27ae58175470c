/*
 * Ties the engraving mode to this state's activity and the selector's polygons.
 */
#include "sketchvane/editor/states/CAMEngraveState.h"

CAMEngraveState::CAMEngraveState(QState* parent) : CAMToolState(parent)
{
    switchWithState(&mode);
    routePolygons(&mode);
}
