/*
 * Connects the cut mode to the state's activity, the selector's polygons and the mode toggle.
 */
#include "sketchvane/editor/states/CAMCutState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"

CAMCutState::CAMCutState(QState* parent) : CAMToolState(parent)
{
    switchWithState(&mode);
    routePolygons(&mode);
    auto* modeToggle = new QState(regions);
    // The target is the source itself: the transition exists for its triggered signal.
    connect(UserEventTransition::add(modeToggle, UserEventId::ModeToggle, modeToggle), &QAbstractTransition::triggered,
            &mode, &CAMCutMode::changeMode);
}
