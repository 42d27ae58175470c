#pragma once

#include "vantrell/grbl/states/BaseState.h"

namespace GRBL {
namespace STATES {

// The only top-level state of a connection state machine: builds and wires the user, soft
// reset and connected (unlock, main) states.
class GRBLState : public BaseState
{
    Q_OBJECT
public:
    using BaseState::BaseState;
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

protected:
    void onEntry(QEvent* event) override;
};

} // namespace STATES
} // namespace GRBL
