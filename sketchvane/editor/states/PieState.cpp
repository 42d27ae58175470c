/*
 * Keeps two regions active while the pie is open: one relays cursor positions, the other holds the
 * closing transitions.
 */
#include "sketchvane/editor/states/PieState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/PositionState.h"

#include <QFinalState>

PieState::PieState(QState* parent) : QState(parent)
{
    auto* open = new QState(QState::ParallelStates, this);
    setInitialState(open);
    PositionState* position = PositionState::inRegion(open);
    closeWatch = new QState(open);
    // It sits outside the parallel state, so entering it leaves both regions and finishes the pie
    // state.
    finalState = new QFinalState(this);
    connect(position, &PositionState::sendScreenPosition, this, &PieState::getScreenPos);
    addExitTransition(UserEventId::RightPress);
    addExitTransition(UserEventId::LeftRelease);
}

void PieState::addExitTransition(int id)
{
    UserEventTransition::add(closeWatch, id, finalState);
}

void PieState::getScreenPos(int x, int y)
{
    Q_EMIT sendScreenPosition(x, y);
}
