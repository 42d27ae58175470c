/*
 * Decides on each entry whether the unlock can go on, by raising one signal or none; with none,
 * the state stays active until a transition set by the unlock state takes it.
 */
#include "vantrell/grbl/states/UnlockP1State.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"

namespace GRBL {
namespace STATES {
namespace CHILD {

UnlockP1State::UnlockP1State(QState* parent) : BaseState(parent)
{
    connect(this, &QState::entered, this, &UnlockP1State::p1Entered);
}

void UnlockP1State::p1Entered()
{
    if (!facade) {
        qCDebug(lcGrbl) << "GRBL::STATES::CHILD::UnlockP1State::p1Entered" << "Sender not set";
        return;
    }
    // Checked ahead of the banner: a failed channel ends the unlock even if a banner was seen.
    if (transport->hasFailed()) {
        qCDebug(lcGrbl) << "GRBL::STATES::CHILD::UnlockP1State::p1Entered" << "channel failed";
        Q_EMIT channelFailed();
        return;
    }
    if (facade->getStatus()->isBannerSeen()) {
        qCDebug(lcGrbl) << "GRBL::STATES::CHILD::UnlockP1State::p1Entered" << "emit rdytounlock";
        Q_EMIT rdyToUnlock();
    }
}

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
