#include "vantrell/grbl/states/GRBLState.h"

#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/states/MainState.h"
#include "vantrell/grbl/states/SoftResetState.h"
#include "vantrell/grbl/states/UnlockState.h"
#include "vantrell/grbl/states/UserState.h"

namespace GRBL {
namespace STATES {

void GRBLState::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    auto* user = new UserState(this);
    auto* softReset = new SoftResetState(this);
    auto* connected = new QState(this);
    auto* unlock = new UnlockState(connected);
    auto* main = new MainState(connected);
    for (BaseState* state : {static_cast<BaseState*>(user), static_cast<BaseState*>(softReset),
                             static_cast<BaseState*>(unlock), static_cast<BaseState*>(main)})
        state->init(facade, transport);
    setInitialState(user);
    connected->setInitialState(unlock);

    Status* status = facade->getStatus();
    user->addTransition(user, &QState::finished, connected);
    unlock->addTransition(unlock, &QState::finished, main);
    connected->addTransition(status, &Status::emitSoftReset, softReset);
    // A controller that restarted by itself dropped what it had not carried out: nothing more
    // goes to it before the user unlocks it again (but while the unlock waits for its banner).
    connected->addTransition(status, &Status::emitRestarted, softReset);
    connected->addTransition(facade, &GrblSender::emitSoftReset, softReset);
    connected->addTransition(status, &Status::emitConnectionError, user);
    connected->addTransition(unlock, &UnlockState::channelFailed, user);
    softReset->addTransition(softReset, &QState::finished, user);
    softReset->addTransition(status, &Status::emitConnectionError, user);
}

void GRBLState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcGrbl) << "GRBL::STATES::GRBLState::onEntry";
}

} // namespace STATES
} // namespace GRBL
