/*
 * Places a text with two left presses: the first emits startText, the second nextPoint.
 */
#include "sketchvane/editor/states/CADDrawTextState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"

CADDrawTextState::CADDrawTextState(QState* parent) : CADToolState(parent)
{
    auto* started = new QState(pointRegion);
    auto* placed = new QState(pointRegion);
    UserEventTransition::add(idleState, UserEventId::LeftPress, started);
    UserEventTransition::add(started, UserEventId::LeftPress, placed);
    UserEventTransition::add(started, UserEventId::RightPress, idleState);
    // placed has no transition for a left press, so a third one emits nothing here; a right press
    // leads back to idle.
    UserEventTransition::add(placed, UserEventId::RightPress, idleState);
    connect(started, &QState::entered, this, &CADDrawTextState::startText);
    connect(placed, &QState::entered, this, &CADDrawTextState::nextPoint);
}
