/*
 * Steps through the three points of a circle in the point region and tracks the mode in a region
 * of its own, so a mode switch does not disturb the points already given. Signals are emitted as
 * states are entered.
 */
#include "sketchvane/editor/states/CADDrawCircleState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"

#include <QFinalState>

CADDrawCircleState::CADDrawCircleState(QState* parent) : CADToolState(parent)
{
    auto* first = new QState(pointRegion);
    auto* second = new QState(pointRegion);
    // Finishes as soon as it is entered: the circle is complete.
    auto* third = new QState(pointRegion);
    // The final child makes third emit finished on entry, which leads back to idle without another
    // press.
    third->setInitialState(new QFinalState(third));
    UserEventTransition::add(idleState, UserEventId::LeftPress, first);
    UserEventTransition::add(first, UserEventId::LeftPress, second);
    UserEventTransition::add(second, UserEventId::LeftPress, third);
    UserEventTransition::add(first, UserEventId::RightPress, idleState);
    UserEventTransition::add(second, UserEventId::RightPress, idleState);
    third->addTransition(third, &QState::finished, idleState);
    connect(first, &QState::entered, this, &CADDrawCircleState::startCircle);
    connect(second, &QState::entered, this, &CADDrawCircleState::secondPoint);
    connect(third, &QState::entered, this, &CADDrawCircleState::thirdPoint);

    QState* modeRegion = addRegion();
    // Entering the tool lands here and emits nothing. Three toggles go to modeA, modeB and modeA,
    // emitting changeMode each time; modeStart is not returned to by toggling.
    auto* modeStart = new QState(modeRegion);
    auto* modeA = new QState(modeRegion);
    auto* modeB = new QState(modeRegion);
    modeRegion->setInitialState(modeStart);
    UserEventTransition::add(modeStart, UserEventId::ModeToggle, modeA);
    UserEventTransition::add(modeA, UserEventId::ModeToggle, modeB);
    UserEventTransition::add(modeB, UserEventId::ModeToggle, modeA);
    connect(modeA, &QState::entered, this, &CADDrawCircleState::changeMode);
    connect(modeB, &QState::entered, this, &CADDrawCircleState::changeMode);
}
