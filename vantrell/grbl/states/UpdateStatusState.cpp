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
    connect(facade->getStatus(), &Status::emitStatus, this, [this] { silence.answered(); });
}

bool UpdateStatusState::pollOrGiveUp(ControllerSilence& silence, GRBL::GrblSender* facade,
                                     GRBL::BaseSender* transport, const QSharedPointer<Message::GrblMessage>& query)
{
    const int homingLimitMs = facade->getStatus()->homingLimitMs();
    switch (silence.query(transport->awaitsHoming(), homingLimitMs)) {
    case ControllerSilence::Silent:
        qCDebug(lcGrbl) << "GRBL::STATES::EXTRA::UpdateStatusState::sendStatusUpdate" << "no answer";
        transport->closeWithError(tr("The controller on %1 does not answer. Its position is no longer known: after "
                                     "the next unlock, set the work zero again.")
                                      .arg(transport->linkName()));
        return false;
    case ControllerSilence::HomingTooLong:
        qCDebug(lcGrbl) << "GRBL::STATES::EXTRA::UpdateStatusState::sendStatusUpdate" << "homing too long";
        transport->closeWithError(tr("The controller on %1 has not ended its homing cycle within %2 s, the longest "
                                     "its travel and homing rates allow, and does not answer. Its position is no "
                                     "longer known: after the next unlock, set the work zero again.")
                                      .arg(transport->linkName())
                                      .arg(homingLimitMs / 1000));
        return false;
    case ControllerSilence::Waiting:
        break;
    }
    transport->writeMessage(query);
    return true;
}

void UpdateStatusState::sendStatusUpdate()
{
    if (transport)
        pollOrGiveUp(silence, facade, transport, statusQuery);
}

void UpdateStatusState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    silence.answered();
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
