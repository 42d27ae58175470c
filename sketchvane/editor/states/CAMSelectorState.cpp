/*
 * Turns left presses, releases and a hold timer into calls on the path selector. Cursor positions
 * reach it through a parallel region of their own, while the selection region moves between idle,
 * pressed, clicked and rectangle. Calls tied to a transition run before the target state is
 * entered, those tied to entered run as it is entered.
 */
#include "sketchvane/editor/states/CAMSelectorState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/PositionState.h"
#include "sketchvane/editor/states/TimerScale.h"

namespace {

const int SelectHoldMs = 250;

} // namespace

CAMSelectorState::CAMSelectorState(QState* parent) : QState(parent)
{
    timer.setSingleShot(true);
    auto* regions = new QState(QState::ParallelStates, this);
    setInitialState(regions);
    PositionState* position = PositionState::inRegion(regions);
    connect(position, &PositionState::sendScreenPosition, &mode, &CamSelectorMode::curPosition);

    auto* selection = new QState(regions);
    auto* idle = new QState(selection);
    auto* pressed = new QState(selection);
    auto* clicked = new QState(selection);
    auto* rectangle = new QState(selection);
    selection->setInitialState(idle);
    UserEventTransition::add(idle, UserEventId::LeftPress, pressed);
    connect(UserEventTransition::add(pressed, UserEventId::LeftRelease, clicked), &QAbstractTransition::triggered,
            &mode, &CamSelectorMode::checkStart);
    // Only pressed listens for the timeout, so after a release at 100 ms the timer may run on to
    // 250 ms without effect.
    pressed->addTransition(&timer, &QTimer::timeout, rectangle);
    UserEventTransition::add(pressed, UserEventId::SelectionDone, idle);
    // select runs during the transition, before entering idle triggers reset.
    connect(UserEventTransition::add(rectangle, UserEventId::LeftRelease, idle), &QAbstractTransition::triggered,
            &mode, &CamSelectorMode::select);
    // The state re-enters itself, so each further press selects again until SelectionDone arrives.
    connect(UserEventTransition::add(clicked, UserEventId::LeftPress, clicked), &QAbstractTransition::triggered,
            &mode, &CamSelectorMode::select);
    UserEventTransition::add(clicked, UserEventId::SelectionDone, idle);

    connect(idle, &QState::entered, &mode, &CamSelectorMode::reset);
    connect(pressed, &QState::entered, &mode, &CamSelectorMode::startSelect);
    connect(pressed, &QState::entered, this, &CAMSelectorState::startTimer);
    connect(rectangle, &QState::entered, &mode, &CamSelectorMode::selectRect);
    connect(this, &QState::entered, &mode, &CamSelectorMode::activate);
    connect(this, &QState::exited, &mode, &CamSelectorMode::deactivate);
}

void CAMSelectorState::startTimer()
{
    timer.start(TimerScale::scaled(SelectHoldMs));
}
