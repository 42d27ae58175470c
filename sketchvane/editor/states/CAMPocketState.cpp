/*
 * Ties the pocket mode to this state's activity and the selector's polygons.
 */
#include "sketchvane/editor/states/CAMPocketState.h"

CAMPocketState::CAMPocketState(QState* parent) : CAMToolState(parent)
{
    switchWithState(&mode);
    routePolygons(&mode);
}
