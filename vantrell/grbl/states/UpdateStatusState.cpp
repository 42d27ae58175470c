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
    connect(facade->getStatus(), &Status::emitStatus, this, [this] { unanswered = 0; });
}

void UpdateStatusState::sendStatusUpdate()
{
    if (!transport)
        return;
    if (transport->awaitsHoming()) {
        unanswered = 0;
    } else if (unanswered == SilenceLimitMs / PollIntervalMs) {
        qCDebug(lcGrbl) << "GRBL::STATES::EXTRA::UpdateStatusState::sendStatusUpdate" << "no answer";
        transport->closeWithError(tr("The controller on %1 does not answer. Its position is no longer known: after "
                                     "the next unlock, set the work zero again.")
                                      .arg(transport->linkName()));
        return;
    }
    ++unanswered;
    transport->writeMessage(statusQuery);
}

void UpdateStatusState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    unanswered = 0;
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
