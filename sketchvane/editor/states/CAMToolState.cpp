/*
 * Builds the parallel state and its first region, the selector.
 */
#include "sketchvane/editor/states/CAMToolState.h"

CAMToolState::CAMToolState(QState* parent) : QState(parent)
{
    regions = new QState(QState::ParallelStates, this);
    setInitialState(regions);
    selectorState = new CAMSelectorState(regions);
}
