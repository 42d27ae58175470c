#include "vantrell/grbl/states/SoftResetP1State.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Speed.h"

#include <QFinalState>

namespace GRBL {
namespace STATES {
namespace CHILD {

void SoftResetP1State::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    setInitialState(new QFinalState(this));
}

void SoftResetP1State::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcGrbl) << "GRBL::STATES::CHILD::SoftResetP1State::onEntry";
    Status* status = facade->getStatus();
    // Unanswered, a homing line means the cycle may run: it took no hold (FeedHoldState).
    status->finishSoftReset(transport->awaitsHoming());
    status->setBannerSeen(false);
    status->setDoorOpen(false);
    status->resetWritten(transport->unansweredLines());
    transport->writeMessage(Message::makeMessage<Message::Speed>(Message::SoftReset));
    transport->reset();
}

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
