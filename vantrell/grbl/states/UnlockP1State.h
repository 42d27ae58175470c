#pragma once

#include "vantrell/grbl/states/BaseState.h"

namespace GRBL {
namespace STATES {
namespace CHILD {

// Goes on at once when the banner has already been seen since the last reset; otherwise waits
// for it (or for the unlock state's reset timer). A channel that failed when it was opened
// ends the unlock at once: nothing can ever answer through it.
class UnlockP1State : public BaseState
{
    Q_OBJECT
public:
    explicit UnlockP1State(QState* parent = nullptr);

public Q_SLOTS:
    void p1Entered();

Q_SIGNALS:
    void rdyToUnlock();
    void channelFailed();
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
