#pragma once

#include "vantrell/grbl/states/BaseState.h"

class QTimer;

namespace GRBL {
namespace STATES {

// Feed hold first, then the soft-reset byte once the machine has stopped, or after 1.5 s.
class SoftResetState : public BaseState
{
    Q_OBJECT
public:
    explicit SoftResetState(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    QTimer* holdTimeout;
};

} // namespace STATES
} // namespace GRBL
