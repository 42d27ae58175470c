/*
 * Turns left presses into path points. Presses carry no coordinates, so getScreenPos keeps the
 * latest cursor position and the entry handlers send it along with their signals. Each axis lock
 * has its own region, independent of the drawing progress.
 */
#include "sketchvane/editor/states/CADDrawPathState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"

CADDrawPathState::CADDrawPathState(QState* parent) : CADToolState(parent)
{
    auto* started = new QState(pointRegion);
    auto* drawing = new QState(pointRegion);
    UserEventTransition::add(idleState, UserEventId::LeftPress, started);
    UserEventTransition::add(started, UserEventId::LeftPress, drawing);
    // A transition to the same state leaves and enters it again, so each further press emits
    // addPoint.
    UserEventTransition::add(drawing, UserEventId::LeftPress, drawing);
    UserEventTransition::add(started, UserEventId::RightPress, idleState);
    UserEventTransition::add(drawing, UserEventId::RightPress, idleState);
    connect(started, &QState::entered, this, &CADDrawPathState::HstartPath);
    connect(drawing, &QState::entered, this, &CADDrawPathState::HaddPoint);

    // One region per axis lock, entered unlocked.
    const auto addLock = [this](int lockId, int unlockId, void (CADDrawPathState::*lock)(),
                                void (CADDrawPathState::*unlock)()) {
        QState* region = addRegion();
        auto* unlocked = new QState(region);
        auto* locked = new QState(region);
        // Entering the tool therefore emits both unlock signals. A repeated lock event finds no
        // transition in locked and emits nothing.
        region->setInitialState(unlocked);
        UserEventTransition::add(unlocked, lockId, locked);
        UserEventTransition::add(locked, unlockId, unlocked);
        connect(unlocked, &QState::entered, this, unlock);
        connect(locked, &QState::entered, this, lock);
    };
    addLock(UserEventId::LockX, UserEventId::UnlockX, &CADDrawPathState::lockX, &CADDrawPathState::unlockX);
    addLock(UserEventId::LockY, UserEventId::UnlockY, &CADDrawPathState::lockY, &CADDrawPathState::unlockY);
}

void CADDrawPathState::getScreenPos(int x, int y)
{
    // With the cursor at (10, 20) the first press emits startPath(10, 20); after a move to (50,
    // 20) the next emits addPoint(50, 20).
    lastX = x;
    lastY = y;
    CADToolState::getScreenPos(x, y);
}

void CADDrawPathState::HstartPath()
{
    Q_EMIT startPath(lastX, lastY);
}

void CADDrawPathState::HaddPoint()
{
    Q_EMIT addPoint(lastX, lastY);
}
