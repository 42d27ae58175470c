/*
 * Runs the unlock as a loop followed by a batch. The banner wait and the reset alternate on the
 * timer until a banner or a restart leads to the batch, whose end finishes this state. A failed
 * channel is passed on as a signal for the parent's transition.
 */
#include "vantrell/grbl/states/UnlockState.h"

#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/states/UnlockP1State.h"
#include "vantrell/grbl/states/UnlockP2State.h"
#include "vantrell/grbl/states/UnlockReset.h"

#include <QFinalState>
#include <QTimer>

namespace GRBL {
namespace STATES {

UnlockState::UnlockState(QState* parent) : BaseState(parent), resetTimer(makeTimer(2000)) {}

void UnlockState::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    waitForBanner = new CHILD::UnlockP1State(this);
    sendBatch = new CHILD::UnlockP2State(this);
    resetController = new CHILD::UnlockReset(this);
    auto* done = new QFinalState(this);
    for (BaseState* child : {static_cast<BaseState*>(waitForBanner), static_cast<BaseState*>(sendBatch),
                             static_cast<BaseState*>(resetController)})
        child->init(facade, transport);
    setInitialState(waitForBanner);

    // Belongs to the wait alone: the timer runs on during the batch, where its timeouts reset
    // nothing.
    waitForBanner->addTransition(resetTimer, &QTimer::timeout, resetController);
    resetController->addTransition(resetController, &QState::finished, waitForBanner);
    waitForBanner->addTransition(waitForBanner, &CHILD::UnlockP1State::rdyToUnlock, sendBatch);
    connect(waitForBanner, &CHILD::UnlockP1State::channelFailed, this, &UnlockState::channelFailed);
    // Catches a banner that comes during the wait; rdyToUnlock covers one seen before the wait was
    // entered.
    waitForBanner->addTransition(facade->getStatus(), &Status::emitRdyToUnlock, sendBatch);
    // The banner the unlock waits for may be a restart's: the batch that follows homes.
    waitForBanner->addTransition(facade->getStatus(), &Status::emitRestarted, sendBatch);
    sendBatch->addTransition(sendBatch, &QState::finished, done);
}

void UnlockState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    // Zeroed here, not on the reset state's own entry, which happens at every turn of the loop and
    // would keep the limit from being reached.
    resetController->restartCount();
    resetTimer->start();
}

void UnlockState::onExit(QEvent* event)
{
    resetTimer->stop();
    QState::onExit(event);
}

} // namespace STATES
} // namespace GRBL
