/*
 * Each timer tick asks a silence counter for a verdict first and writes the status query only if
 * the link is kept. Incoming status reports clear the wait through a signal connected in init(),
 * so polling and answering meet only in that counter. Entry restarts the counter and the timer,
 * and exit stops the timer. init() must run before the state is entered, as it connects the
 * answers.
 */
#include "vantrell/grbl/states/UpdateStatusState.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Speed.h"

#include <QTimer>

namespace GRBL {
namespace STATES {
namespace EXTRA {

UpdateStatusState::UpdateStatusState(QState* parent)
    : BaseState(parent), pollTimer(makeTimer(PollIntervalMs)),
      statusQuery(Message::makeMessage<Message::Speed>(Message::StatusQuery))
{
    connect(pollTimer, &QTimer::timeout, this, &UpdateStatusState::sendStatusUpdate);
}

void UpdateStatusState::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    // The state is the connection's context, so the connection ends with the state. A second
    // init() would add a second connection.
    connect(facade->getStatus(), &Status::emitStatus, this, [this] { silence.answered(); });
}

// Counter, homing flag and query come from the caller, so another state can use the same rules
// with a count of its own.
bool UpdateStatusState::pollOrGiveUp(ControllerSilence& silence, bool homing, GRBL::GrblSender* facade,
                                     GRBL::BaseSender* transport, const QSharedPointer<Message::GrblMessage>& query)
{
    const int homingLimitMs = facade->getStatus()->homingLimitMs();
    switch (silence.query(homing, homingLimitMs)) {
    case ControllerSilence::Silent:
        qCDebug(lcGrbl) << "GRBL::STATES::EXTRA::UpdateStatusState::sendStatusUpdate" << "no answer";
        transport->closeWithError(tr("The controller on %1 does not answer. Its position is no longer known: after "
                                     "the next unlock, set the work zero again.")
                                      .arg(transport->linkName()));
        // The text said to set the zero again: the next connection has nothing more to say of it.
        facade->getStatus()->zeroLossTold();
        return false;
    case ControllerSilence::HomingOverdue:
        // The machine may still be moving: the link stays, the user chooses to wait or to stop.
        qCDebug(lcGrbl) << "GRBL::STATES::EXTRA::UpdateStatusState::sendStatusUpdate" << "homing overdue";
        facade->getStatus()->homingOverdue(homingLimitMs);
        break;
    case ControllerSilence::Waiting:
        break;
    }
    // Reached while waiting and also when homing is overdue: the queries go on, so a late report
    // can still be received.
    transport->writeMessage(query);
    return true;
}

void UpdateStatusState::sendStatusUpdate()
{
    if (transport)
        pollOrGiveUp(silence, transport->awaitsHoming(), facade, transport, statusQuery);
}

void UpdateStatusState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    silence.begin();
    pollTimer->start();
}

void UpdateStatusState::onExit(QEvent* event)
{
    pollTimer->stop();
    QState::onExit(event);
}

} // namespace EXTRA
} // namespace STATES
} // namespace GRBL
