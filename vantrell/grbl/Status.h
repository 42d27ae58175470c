#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/ResponseStatus.h"
#include "vantrell/grbl/WorkFrame.h"

#include <QObject>
#include <QVector3D>
#include <QVector4D>

#include <optional>

namespace GRBL {

// The program's picture of the controller, fed by the selected transport: every informational
// line arrives at parseString, every completed command at parseMessage.
class Status : public QObject
{
    Q_OBJECT
public:
    explicit Status(QObject* parent = nullptr);

    bool isHomed() const { return homed; }
    // Cleared by the home button: the next unlock homes.
    void setHomed(bool value) { homed = value; }
    bool isBannerSeen() const { return bannerSeen; }
    void setBannerSeen(bool value) { bannerSeen = value; }
    bool isFluidNC() const { return fluidNC; }
    bool isReadyToSend() const { return readyToSend; }
    void setReadyToSend(bool value);
    bool isTestmode() const { return testmode; }
    void setTestmode(bool value) { testmode = value; }
    bool isDoorOpen() const { return doorOpen; }
    void setDoorOpen(bool open);
    // Positions and offsets in millimetres, whatever units the controller reports in.
    QVector3D getWPos() const { return toVector(wpos); }
    QVector3D getMPos() const { return toVector(mpos); }
    QVector3D getWco() const { return toVector(frame.offset()); }
    // The controller reports in inches ("$13=1", read with its settings): its positions and
    // offsets are taken in inches and converted.
    bool reportsInches() const { return settings.reportsInches; }

    // The work frame the controller holds now, as far as it has told it.
    const WorkFrame& workFrame() const { return frame; }
    // The machine position has been kept since the last unlock: no restart, no alarm or stop
    // that loses it, no lost link. A machine unlocked without homing ("$X") keeps its position
    // too, across a confirmed stop.
    bool isPositionKept() const { return positionKept; }

    // The program writes a soft reset (0x18): the controller's banner that follows is no restart.
    // The work frame as it stands now is kept for the next unlock, unless one kept from an
    // earlier reset still waits for it (the controller was reset since, with nothing to restore
    // in between). unanswered: the lines written and not answered yet, which the reset drops.
    void resetWritten(const QList<QByteArray>& unanswered);
    // A reset the program asked for may still be unanswered: its banner has not come.
    bool isResetPending() const { return resetsAwaitingBanner > 0; }
    // No banner answered the program's reset within its bound (the link's watch after it): the
    // controller may have lost its power or its link just then, and may not have stopped. The
    // reset is given up (a banner later is a restart's), the position is no longer kept, and the
    // user is told once.
    void resetUnanswered();
    // The banner answered a reset that leaves GRBL unlocked (written at a standstill: idle, or a
    // hold completed), and no report has come since. A restart's unlock message or Alarm report
    // would come before the answer to a query written now: the unlock asks for one first.
    bool awaitsReportAfterReset() const { return bareBannerExpected; }
    // A report answered a query written while a homing line was the oldest unanswered one. GRBL
    // answers no query while it homes: the cycle is over. Locked, with no alarm line, the
    // controller restarted and its banner was lost.
    void reportedDuringHoming(int state);
    // The state the controller last said it is in: its last report's, Alarm after an alarm line
    // or the unlock message, Unknown after its banner.
    int lastReportedState() const { return lastReported; }
    // The frame the unlock that is about to "$X" or "$H" (homing) makes again after the last
    // reset: the system and tool length offset to select and, when G92 held something, the
    // offset whose zero line restoringWorkPosition gives. None when nothing a reset clears was
    // set. None, with the user told to set the zero again, when it cannot be restored: the
    // machine position was lost, or a part of the frame is not known. None when the unlock homes:
    // the user is told once the homing has ended (a homing stopped half-way has not homed it).
    std::optional<WorkFrame> frameToRestore(bool homing);
    // The machine position the G92 offset of the frame to restore is given back from
    // (WorkFrame::zeroLine): that of a report that came after the controller's last reset, hence
    // after the machine stopped. None until such a report has come.
    std::optional<Coordinates> restoringPosition() const;
    // The unlock is done: the machine position is kept from here on (homed when it homed), and
    // the frame kept for it has been made again or given up.
    void unlocked(bool homedNow);
    // The frame read back from the controller after its restore differed from the one kept: the
    // restore was undone, and the user is told to set the zero again.
    void restoreUndone();

    // How long a homing cycle may keep the controller silent, in ms: what its travel ($130-$132)
    // at the seek rate ($25) and its locating at the feed rate ($24) over the pull-off ($27) take
    // on each axis, both rates capped by the maximum rates ($110-$112) of the axes that home
    // together, with room to spare, at most an hour. Settings not read from the controller yet
    // count with GRBL 1.1's defaults (a maximum rate caps nothing); the unlock reads them ("$$")
    // before it homes, and every line that writes one and is answered "ok" counts from then on.
    int homingLimitMs() const;
    // A homing cycle has outlasted homingLimitMs: the machine may still be moving, so the link is
    // kept; the user is told and chooses to wait or to stop.
    void homingOverdue(int limitMs);
    // The unlock batch goes out: a restart before it ends is told, though nothing was kept yet.
    // It goes out once every reset written before it is over (the unlock waits for a report asked
    // for after them): a banner from here on, during its homing too, is a restart.
    void unlockBegins();

    // The soft reset of the link begins (feed hold first); finishSoftReset as its reset byte goes
    // out. A controller that has not confirmed the stop in between may still be moving and may
    // not get the reset: its position is no longer known (homed is cleared) and the user is told
    // so. It confirms by a report of the hold (under way or complete) or of an alarm, or by asking
    // for the reset; any other line may be older than the stop. A homing cycle takes no hold and
    // answers no query (intoHoming: the reset went out at once): its "ALARM:6" ("ALARM:8" as an
    // axis pulls off), or the banner of a controller that had not begun the cycle, confirms the
    // stop.
    void beginSoftReset() { stop = Stop::Holding; }
    void finishSoftReset(bool intoHoming);
    // Whether the controller confirmed the last soft reset's stop (or was reset in its homing).
    bool wasStopConfirmed() const { return stop != Stop::Unconfirmed; }
    // The last soft reset stopped a homing cycle.
    bool wasHomingStopped() const { return stop == Stop::HomingReset || stop == Stop::HomingStopped; }
    // A new machine is chosen: nothing known of the last one holds for it. A work zero that a lost
    // link left behind is not restored: the user is told to set it again.
    void machineChosen();
    // The user has been told that the position and the work zero are lost (with the reason the
    // link was given up for): nothing more is said of them.
    void zeroLossTold() { losePosition(true); }

public Q_SLOTS:
    void parseString(QString line);
    void parseMessage(QSharedPointer<GRBL::Message::GrblMessage>& message);

Q_SIGNALS:
    void emitProbePos(QVector4D position);
    void emitRdyToUnlock();
    void emitStateFeedHold();
    void emitSoftReset();
    void emitRdyToSend();
    void emitConnectionError(QString line);
    void emitCheckDoor();
    void emitStatus(ResponseStatus status);
    void emitAlarm(QString text);
    void emitError(QString text);
    void emitSetting(int number, double value);
    void emitProgress(QString text);
    void emitVantrell(QString line);
    void emitFeedbackMessage(QString line);
    void emitDoorOpen(bool open);
    void emitFluidNC();
    void emitWifi();
    void emitBluetooth();
    // The controller restarted by itself (a banner that no reset of the program's own explains,
    // or an alarm state nobody was told of): its position and work frame are lost.
    void emitRestarted();
    // An alert told earlier (a line's error) turned out to be part of a restart, which is told in
    // its place.
    void emitWithdrawn(QString text);
    // The program's reset was not answered (resetUnanswered).
    void emitResetUnanswered();

private:
    // How the link's last soft reset stopped the machine.
    enum class Stop {
        Confirmed,     // the controller reported the hold, or an alarm, before the reset
        Holding,       // the feed hold went out and nothing has confirmed it yet
        Unconfirmed,   // the reset went out with the hold unconfirmed
        HomingReset,   // the reset went straight into a homing cycle; its "ALARM:6" or "ALARM:8" is awaited
        HomingStopped, // the controller confirmed that reset
    };

    void handleBanner(const QString& line);
    void handleAlarm(int alarm);
    // A homing line was answered "ok": the cycle has ended. An unlock that homed instead of making
    // the kept frame again says so now.
    void homingEnded();
    void handleStatusReport(const QString& line);
    // ">G55X:error:2": a start-up line the controller refused after a reset or a homing.
    void startupLineFailed(const QString& echo);
    void restarted();
    // A setting read from the controller or written to it.
    void settingKnown(int number, double value);
    // The machine position is lost: the next unlock homes. said: the user has been told to set
    // the work zero again, and the frame kept for the unlock is given up now.
    void losePosition(bool said);

    bool homed = false;
    bool positionKept = false;
    bool bannerSeen = false;
    bool fluidNC = false;
    bool readyToSend = false;
    bool testmode = false;
    bool doorOpen = false;
    Coordinates wpos{};
    Coordinates mpos{};
    WorkFrame frame;
    std::optional<WorkFrame> keptFrame;
    // The user has been told to set the work zero again (a restart, a stop not confirmed, a silent
    // controller), and no unlock has ended since: no zero was set since to keep across a reset.
    bool zeroLossSaid = false;
    // Since the last banner (the controller's last reset) a report gave the machine position.
    bool positionSinceBanner = false;
    // Resets the program asked for whose banner has not come: each 0x18 it wrote, and the opening
    // of a port (which restarts a board with auto-reset); counted until the link is ready again
    // (a reset that came while the board was starting prints none).
    int resetsAwaitingBanner = 0;
    // See lastReportedState (a ResponseStatus state).
    int lastReported = ResponseStatus::Unknown;
    // The resets awaiting their banner leave a GRBL board unlocked: the first went out at a
    // standstill, with no alarm said.
    bool resetLeavesUnlocked = false;
    // Such a reset was answered by its banner and no report has come since: the unlock message or
    // an Alarm report now shows a restart (a reset from a hold comes back Idle, with a bare banner).
    bool bareBannerExpected = false;
    // A restart was noticed and the link's reset has not gone out yet: errors that answer lines
    // written before (the restarted controller refuses them, locked) are part of the restart.
    bool restartNoticed = false;
    // Errors told since the link's last reset: a restart noticed before the next reset takes
    // their place (the line failed on a controller that was restarting).
    QStringList errorsBeforeReset;
    // A reset the controller makes by itself, which its banner will show: it is none of a restart.
    enum class SelfReset {
        None,
        // A "$RST=" line was answered or check mode ended ("$C" a second time): the banner comes
        // before any later report; a report first shows that this board did not reset.
        MayFollow,
        // A homing cycle failed (ALARM:7-9): the controller resets itself whatever it reports
        // meanwhile (a board that pushes reports, as FluidNC does on its WebSocket, may push one
        // before the banner).
        Follows,
    };
    SelfReset selfReset = SelfReset::None;
    // The unlock batch went out and the unlock has not ended.
    bool unlocking = false;
    // The last start-up line the controller refused ("G55X"): the user has been told of it, and
    // is not told again after every reset.
    QString failedStartupLine;
    // The settings the link acts on, as the controller printed them ("$$") or took them (a write
    // answered "ok"); until then as a controller at GRBL 1.1's defaults has them.
    struct Settings
    {
        // Homing is enabled ("$22").
        bool homingEnabled = true;
        // The homing settings ($24, $25, $27, $110-$112, $130-$132); 0 while unread.
        double feedRate = 0;
        double seekRate = 0;
        double pullOff = 0;
        QVector3D maxRate;
        QVector3D travel;
        // Positions and offsets are reported in inches ("$13=1").
        bool reportsInches = false;
    };
    Settings settings;
    Stop stop = Stop::Confirmed;
};

} // namespace GRBL
