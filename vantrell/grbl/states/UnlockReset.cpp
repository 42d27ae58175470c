/*
 * Writes one soft reset per entry and counts it, and closes the transport with an error once the
 * count is used up. Its only child is the final state, so it finishes after onEntry by whichever
 * path that returns.
 */
#include "vantrell/grbl/states/UnlockReset.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Speed.h"

#include <QFinalState>

namespace GRBL {
namespace STATES {
namespace CHILD {

UnlockReset::UnlockReset(QState* parent)
    : BaseState(parent), softReset(Message::makeMessage<Message::Speed>(Message::SoftReset))
{
}

void UnlockReset::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    auto* done = new QFinalState(this);
    setInitialState(done);
}

void UnlockReset::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcGrbl) << "GRBL::STATES::CHILD::UnlockReset::onEntry";
    if (!facade) {
        qCDebug(lcGrbl) << "Sender not set";
        return;
    }
    // Entries 1 to 4 raise the count from 0 to 4 and write; the fifth closes the link.
    if (resetsWritten == SilentResetLimit) {
        transport->closeWithError(tr("No controller answers on %1.").arg(transport->linkName()));
        return;
    }
    ++resetsWritten;
    facade->getStatus()->resetWritten(transport->unansweredLines());
    transport->writeMessage(softReset);
}

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
