#pragma once

#include "vantrell/grbl/states/BaseState.h"

namespace GRBL {
namespace STATES {

// The link is ready to send while this state is active; the controller is polled meanwhile.
class MainState : public BaseState
{
    Q_OBJECT
public:
    using BaseState::BaseState;
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;
};

} // namespace STATES
} // namespace GRBL
