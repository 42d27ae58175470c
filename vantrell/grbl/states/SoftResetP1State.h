#pragma once

#include "vantrell/grbl/states/BaseState.h"

namespace GRBL {
namespace STATES {
namespace CHILD {

// Writes the soft-reset byte and empties the transport; the banner that follows is what the
// next unlock waits for.
class SoftResetP1State : public BaseState
{
    Q_OBJECT
public:
    using BaseState::BaseState;
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

protected:
    void onEntry(QEvent* event) override;
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
