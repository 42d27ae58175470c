/*
 * Brings the feed to a hold ahead of the soft reset. Entry writes the hold and a first status
 * query, and the timer then repeats the query. A reported hold, the last poll or an awaited homing
 * each raises a signal that takes the inner waiting state to the final state, which finishes this
 * one.
 */
#include "vantrell/grbl/states/FeedHoldState.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Speed.h"

#include <QFinalState>
#include <QTimer>

namespace GRBL {
namespace STATES {
namespace CHILD {

namespace {
// The query written on entry is the first; ticks 1 to 7 write the other seven, and tick 8, at 1600
// ms, gives up.
constexpr int HoldPolls = 8;
}

FeedHoldState::FeedHoldState(QState* parent)
    : BaseState(parent), pollTimer(makeTimer(200)),
      statusQuery(Message::makeMessage<Message::Speed>(Message::StatusQuery))
{
    connect(pollTimer, &QTimer::timeout, this, &FeedHoldState::sendStatus);
}

void FeedHoldState::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    auto* waiting = new QState(this);
    auto* done = new QFinalState(this);
    setInitialState(waiting);
    waiting->addTransition(this, &FeedHoldState::emitFeedHold, done);
    waiting->addTransition(this, &FeedHoldState::emitHoldGivenUp, done);
    waiting->addTransition(this, &FeedHoldState::homingTakesNoHold, done);
    // Raised once waiting is entered, not from onEntry: that runs before waiting is active, when
    // its transitions could not yet take the signal.
    connect(waiting, &QState::entered, this, [this] {
        if (this->transport->awaitsHoming())
            Q_EMIT homingTakesNoHold();
    });
    connect(facade->getStatus(), &Status::emitStateFeedHold, this, &FeedHoldState::foundFeedHold);
}

void FeedHoldState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcGrbl) << "GRBL::STATES::CHILD::FeedHoldState::onEntry";
    if (transport->awaitsHoming()) {
        qCDebug(lcGrbl) << "GRBL::STATES::CHILD::FeedHoldState::onEntry" << "homing: no hold";
        return;
    }
    // The same object is entered again for a later reset, so the count starts over.
    polls = 0;
    pollTimer->start();
    transport->writeMessage(Message::makeMessage<Message::Speed>(Message::FeedHold));
    transport->writeMessage(statusQuery);
}

void FeedHoldState::onExit(QEvent* event)
{
    pollTimer->stop();
    QState::onExit(event);
}

void FeedHoldState::foundFeedHold()
{
    Q_EMIT emitFeedHold();
}

void FeedHoldState::sendStatus()
{
    if (++polls == HoldPolls) {
        Q_EMIT emitHoldGivenUp();
        return;
    }
    transport->writeMessage(statusQuery);
}

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
