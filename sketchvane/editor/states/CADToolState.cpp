/*
 * Sets up the parallel regions of a tool: cursor positions pass through getScreenPos() to
 * curLocation, while the point region waits in idle for the gesture.
 */
#include "sketchvane/editor/states/CADToolState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/PositionState.h"

#include <QFinalState>

CADToolState::CADToolState(QState* parent) : QState(parent)
{
    regions = new QState(QState::ParallelStates, this);
    setInitialState(regions);
    PositionState* position = PositionState::inRegion(regions);
    connect(position, &PositionState::sendScreenPosition, this, &CADToolState::getScreenPos);
    pointRegion = addRegion();
    idleState = new QState(pointRegion);
    pointRegion->setInitialState(idleState);
    // A child of the tool itself, beside regions, so reaching it leaves every region and makes the
    // tool emit finished.
    finalState = new QFinalState(this);
    // Idle is also entered when the tool starts, so cancleCurAction is emitted then too.
    connect(idleState, &QState::entered, this, &CADToolState::cancleCurAction);
    UserEventTransition::add(idleState, UserEventId::RightPress, finalState);
}

QState* CADToolState::addRegion()
{
    return new QState(regions);
}

void CADToolState::getScreenPos(int x, int y)
{
    Q_EMIT curLocation(x, y);
}
