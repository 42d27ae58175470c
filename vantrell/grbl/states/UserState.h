#pragma once

#include "vantrell/grbl/states/BaseState.h"

namespace GRBL {
namespace STATES {

// Waits for the user's unlock request; tells the facade on every entry.
class UserState : public BaseState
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
