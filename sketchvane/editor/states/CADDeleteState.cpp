/*
 * Tells a click from a hold with a single-shot timer: a release before the timeout deletes one
 * thing, a release after it deletes an area. The signals leave the deleting to whoever is
 * connected.
 */
#include "sketchvane/editor/states/CADDeleteState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/TimerScale.h"

namespace {

const int HoldMs = 250;

} // namespace

CADDeleteState::CADDeleteState(QState* parent) : CADToolState(parent)
{
    timer.setSingleShot(true);
    auto* pressed = new QState(pointRegion);
    auto* area = new QState(pointRegion);
    UserEventTransition::add(idleState, UserEventId::LeftPress, pressed);
    // The deletions happen as the transitions fire, before idle cancels the gesture.
    connect(UserEventTransition::add(pressed, UserEventId::LeftRelease, idleState), &QAbstractTransition::triggered,
            this, &CADDeleteState::deleteOne);
    // With an unscaled hold, a release after 100 ms still finds pressed and emits deleteOne; after
    // 300 ms area is active and the release emits deleteArea.
    pressed->addTransition(&timer, &QTimer::timeout, area);
    connect(UserEventTransition::add(area, UserEventId::LeftRelease, idleState), &QAbstractTransition::triggered,
            this, &CADDeleteState::deleteArea);
    UserEventTransition::add(pressed, UserEventId::RightPress, idleState);
    UserEventTransition::add(area, UserEventId::RightPress, idleState);
    connect(pressed, &QState::entered, this, &CADDeleteState::HstartDelete);
    connect(area, &QState::entered, this, &CADDeleteState::startDeleteArea);
}

void CADDeleteState::HstartDelete()
{
    // start() restarts a timer left running by an earlier click, so a quick second press gets its
    // full hold time.
    timer.start(TimerScale::scaled(HoldMs));
    Q_EMIT startDelete();
}
