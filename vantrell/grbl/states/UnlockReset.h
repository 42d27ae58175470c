#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/states/BaseState.h"

namespace GRBL {
namespace STATES {
namespace CHILD {

// Writes the soft-reset byte to a controller that has not sent its banner yet, then finishes.
// A port where nothing answers (a wrong device) is not reset for ever: once SilentResetLimit
// resets of one unlock have brought no banner, the next turn gives up with a connection error,
// which ends the unlock.
class UnlockReset : public BaseState
{
    Q_OBJECT
public:
    explicit UnlockReset(QState* parent = nullptr);
    // Resets written before the unlock gives up (one every 2 s: it gives up after 10 s).
    static constexpr int SilentResetLimit = 4;

    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;
    // A new unlock: no reset written yet.
    void restartCount() { resetsWritten = 0; }

protected:
    void onEntry(QEvent* event) override;

private:
    QSharedPointer<Message::GrblMessage> softReset;
    int resetsWritten = 0;
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
