#include "vantrell/grbl/states/UserState.h"

#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"

#include <QFinalState>

namespace GRBL {
namespace STATES {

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
    Q_EMIT facade->emitUserSpace();
}

} // namespace STATES
} // namespace GRBL
