/*
 * Builds the polling child, and turns readiness on at entry and off at exit, whichever transition
 * ends the state.
 */
#include "vantrell/grbl/states/MainState.h"

#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/states/UpdateStatusState.h"

namespace GRBL {
namespace STATES {

void MainState::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    auto* poll = new EXTRA::UpdateStatusState(this);
    poll->init(facade, transport);
    setInitialState(poll);
}

void MainState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcGrbl) << "GRBL::STATES::MainState::onEntry";
    // Set before the signal, so that a slot called directly by emitMainSpace already finds the
    // link ready.
    facade->getStatus()->setReadyToSend(true);
    Q_EMIT facade->emitMainSpace();
}

void MainState::onExit(QEvent* event)
{
    facade->getStatus()->setReadyToSend(false);
    QState::onExit(event);
}

} // namespace STATES
} // namespace GRBL
