#pragma once

#include "vantrell/grbl/states/BaseState.h"

class QTimer;

namespace GRBL {
namespace STATES {
namespace CHILD {

// Sends the unlock batch (kit-board queries or FluidNC's, "$X" or "$H", the work offset
// restore once a report after the reset has given the machine position, "$$", the closing
// dwell) and keeps the controller polled and running ('?' and '~' every second) until the dwell
// is answered.
class UnlockP2State : public BaseState
{
    Q_OBJECT
public:
    explicit UnlockP2State(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

Q_SIGNALS:
    void p2Finished();

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private Q_SLOTS:
    void onEntryS1();
    void msgSent(bool succeeded);
    void sendCont();
    // A status report came: the restore goes out once the machine position is known.
    void positionReported();

private:
    void writeClosingLines();

    bool homingRequested = false;
    // The restore waits for a report after the reset; it has been written.
    bool awaitingPosition = false;
    bool restoreWritten = false;
    QTimer* keepAlive;
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
