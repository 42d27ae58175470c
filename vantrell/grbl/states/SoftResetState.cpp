/*
 * Chains the feed hold, the reset write and a final state, each step started by the finished
 * signal of the one before, so that reaching the last finishes the whole reset.
 */
#include "vantrell/grbl/states/SoftResetState.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/states/FeedHoldState.h"
#include "vantrell/grbl/states/SoftResetP1State.h"

#include <QFinalState>

namespace GRBL {
namespace STATES {

SoftResetState::SoftResetState(QState* parent) : BaseState(parent) {}

void SoftResetState::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    auto* hold = new CHILD::FeedHoldState(this);
    auto* reset = new CHILD::SoftResetP1State(this);
    auto* done = new QFinalState(this);
    hold->init(facade, transport);
    reset->init(facade, transport);
    setInitialState(hold);
    hold->addTransition(hold, &QState::finished, reset);
    reset->addTransition(reset, &QState::finished, done);
}

void SoftResetState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcGrbl) << "GRBL::STATES::SoftResetState::onEntry";
    // Qt enters a parent before its initial child, so the status is told and the queue stopped
    // before the hold is written.
    facade->getStatus()->beginSoftReset();
    // The machine is being stopped: nothing queued goes out to it any more.
    transport->stopWriting();
}

} // namespace STATES
} // namespace GRBL
