#pragma once

#include "vantrell/grbl/states/BaseState.h"

namespace GRBL {
namespace STATES {

// Feed hold first, then the soft-reset byte once the machine has stopped, or once the hold's wait
// gives up.
class SoftResetState : public BaseState
{
    Q_OBJECT
public:
    explicit SoftResetState(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

protected:
    void onEntry(QEvent* event) override;
};

} // namespace STATES
} // namespace GRBL
