/*
 * Turns cursor events into a position signal by re-entering the state for each one.
 */
#include "sketchvane/editor/states/PositionState.h"

#include "sketchvane/editor/EventCursorScreenPosition.h"
#include "sketchvane/editor/UserEventTransition.h"

PositionState::PositionState(QState* parent) : QState(parent)
{
    UserEventTransition::add(this, UserEventId::CursorPosition, this);
}

PositionState* PositionState::inRegion(QState* parallel)
{
    // The extra level confines the self-transition: directly under the parallel state, each cursor
    // event would restart the neighbouring regions too.
    auto* region = new QState(parallel);
    auto* position = new PositionState(region);
    region->setInitialState(position);
    return position;
}

void PositionState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    const UserBaseEvent* user = UserBaseEvent::from(event);
    // The id is checked first because the cast below is only valid for a cursor event.
    if (user && user->getId() == UserEventId::CursorPosition) {
        const auto* cursor = static_cast<const EventCursorScreenPosition*>(user);
        Q_EMIT sendScreenPosition(cursor->x, cursor->y);
    }
}
