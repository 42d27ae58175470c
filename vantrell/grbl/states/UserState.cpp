#include "vantrell/grbl/states/UserState.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"

#include <QFinalState>
#include <QTimer>

namespace GRBL {
namespace STATES {

UserState::UserState(QState* parent) : BaseState(parent), resetWatch(makeTimer(WatchIntervalMs))
{
    connect(resetWatch, &QTimer::timeout, this, &UserState::watchTurn);
}

void UserState::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    auto* waiting = new QState(this);
    auto* done = new QFinalState(this);
    setInitialState(waiting);
    waiting->addTransition(facade, &GrblSender::emitUnlock, done);
}

void UserState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcGrbl) << "GRBL::STATES::UserState::onEntry";
    // The link's reset has just gone out (a port that failed answers nothing, and says so).
    const Status* status = facade->getStatus();
    if (status->isResetPending() && !status->isBannerSeen() && !transport->hasFailed()) {
        turns = 0;
        resetWatch->start();
    }
    Q_EMIT facade->emitUserSpace();
}

void UserState::onExit(QEvent* event)
{
    // The unlock waits for the banner itself, resetting a silent controller.
    resetWatch->stop();
    QState::onExit(event);
}

void UserState::watchTurn()
{
    Status* status = facade->getStatus();
    // Any banner answers it (the opening of a port that does not restart its board is counted as
    // a reset, and never answered).
    if (status->isBannerSeen() || !status->isResetPending() || transport->hasFailed()) {
        resetWatch->stop();
        return;
    }
    if (++turns < ResetAnswerLimitMs / WatchIntervalMs)
        return;
    resetWatch->stop();
    qCDebug(lcGrbl) << "GRBL::STATES::UserState::watchTurn" << "reset unanswered";
    status->resetUnanswered();
}

} // namespace STATES
} // namespace GRBL
