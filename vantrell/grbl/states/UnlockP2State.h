#pragma once

#include "vantrell/grbl/FrameRestore.h"
#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/states/BaseState.h"
#include "vantrell/grbl/states/ControllerSilence.h"

#include <functional>
#include <optional>

class QTimer;

namespace GRBL {
namespace STATES {
namespace CHILD {

// Sends the unlock batch (kit-board queries or FluidNC's, "$X", or "$$" and "$H", the work frame
// as it stood before the last reset, read back and kept or undone, "$$" after "$X", the closing
// dwell) and keeps the controller polled and running ('?' and '~' every second) until the dwell
// is answered. A controller that leaves the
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
    // A status report or the modes after the reset came: the restore goes out once both the
    // modes and (for a G92 offset) the machine position are known.
    void restoreWhenKnown();

private:
    void sendBatch();
    // Writes a line; done runs with its reply once it is answered without error. An error ends
    // the unlock instead: the status tells its message and raises the soft reset.
    void writeLine(const QByteArray& text, std::function<void(const QStringList&)> done = {});
    // The frame is written: read back, then kept or undone.
    void checkRestore(const QStringList& parameters, const QStringList& modes);
    void writeClosingLines();
    // A status query the batch waits for the answer of.
    void writeWaitingQuery();
    // Counts a status query about to be written.
    void queryWritten();

    bool homingRequested = false;
    // The batch waits for a report that shows every reset written before it over.
    bool awaitingQuiet = false;
    // The frame kept across the reset, while it is being made again; the modes after the reset
    // ("$G") are known once modesRead.
    std::optional<FrameRestore> restore;
    bool modesRead = false;
    QTimer* keepAlive;
    ControllerSilence silence{KeepAliveMs};
    // Status queries written and not yet answered by a report; the reports still owed to those
    // written before a homing line became the oldest unanswered one (homingQueried: a query was
    // written since); and whether a report came since, which ended the homing.
    int queriesOwed = 0;
    int staleReports = 0;
    bool homingQueried = false;
    bool homingReported = false;
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
