#include "vantrell/grbl/states/UpdateStatusState.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/Speed.h"

#include <QTimer>

namespace GRBL {
namespace STATES {
namespace EXTRA {

UpdateStatusState::UpdateStatusState(QState* parent)
    : BaseState(parent), pollTimer(makeTimer(500)),
      statusQuery(Message::makeMessage<Message::Speed>(Message::StatusQuery))
{
    connect(pollTimer, &QTimer::timeout, this, &UpdateStatusState::sendStatusUpdate);
}

void UpdateStatusState::sendStatusUpdate()
{
    if (transport)
        transport->writeMessage(statusQuery);
}

void UpdateStatusState::onEntry(QEvent* event)
{
    QState::onEntry(event);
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
