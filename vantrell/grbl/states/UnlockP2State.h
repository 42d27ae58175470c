#pragma once

#include "vantrell/grbl/states/BaseState.h"
#include "vantrell/grbl/states/ControllerSilence.h"

class QTimer;

namespace GRBL {
namespace STATES {
namespace CHILD {

// Sends the unlock batch (kit-board queries or FluidNC's, "$X", or "$$" and "$H", the work frame
// as it stood before the last reset, "$$" after "$X", the closing dwell) and keeps the controller polled and
// running ('?' and '~' every second) until the dwell is answered. A controller that leaves the
// queries unanswered (ControllerSilence) is given up as on the work page.
class UnlockP2State : public BaseState
{
    Q_OBJECT
public:
    static constexpr int KeepAliveMs = 1000;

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
    // A status report came: the G92 restore goes out once the machine position is known.
    void positionReported();

private:
    void sendBatch();
    void writeClosingLines();
    // A status query the batch waits for the answer of.
    void writeWaitingQuery();

    bool homingRequested = false;
    // The batch waits for a report that shows every reset written before it over.
    bool awaitingQuiet = false;
    // The G92 restore waits for a report after the reset.
    bool awaitingPosition = false;
    QTimer* keepAlive;
    ControllerSilence silence{KeepAliveMs};
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
