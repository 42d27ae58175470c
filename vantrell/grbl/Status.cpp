#include "vantrell/grbl/Status.h"

#include "vantrell/grbl/ControllerLine.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/ReplyParsers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace GRBL {

namespace {
// GRBL 1.1's alarm numbers that the status acts on.
constexpr int SoftLimitAlarm = 2;
constexpr int HomingResetAlarm = 6;
constexpr int HomingDoorAlarm = 7;
constexpr int HomingApproachAlarm = 9;

// A report of a controller that reports in inches, in millimetres.
void toMillimetres(ResponseStatus& r)
{
    for (Coordinates* printed : {&r.wposPrinted, &r.mposPrinted, &r.wcoPrinted}) {
        for (double& value : *printed)
            value *= MillimetresPerInch;
    }
    r.wpos = toVector(r.wposPrinted);
    r.mpos = toVector(r.mposPrinted);
    r.wco = toVector(r.wcoPrinted);
}

} // namespace

Status::Status(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<ResponseStatus>();
}

void Status::setReadyToSend(bool value)
{
    readyToSend = value;
    if (value)
        Q_EMIT emitRdyToSend();
}

void Status::setDoorOpen(bool open)
{
    if (doorOpen == open)
        return;
    doorOpen = open;
    Q_EMIT emitDoorOpen(open);
}

void Status::resetWritten(const QList<QByteArray>& unanswered)
{
    // What GRBL comes back as: reset at a standstill (idle, or a hold completed) it stays
    // unlocked and prints a bare banner; reset in an alarm, or in motion (ALARM:3), locked, with
    // the unlock message. A reset written while an earlier one is unanswered leaves it as that one.
    // (A reset into a homing cycle, or after a stop not confirmed, may find the machine moving.)
    if (resetsAwaitingBanner == 0)
        resetLeavesUnlocked = !fluidNC && stop != Stop::HomingReset && stop != Stop::Unconfirmed
                              && (lastReported == ResponseStatus::Idle || lastReported == ResponseStatus::HoldComplete);
    ++resetsAwaitingBanner;
    // Nothing written before the reset is answered after it.
    restartNoticed = false;
    errorsBeforeReset.clear();
    // The user was told to set the zero again since the last unlock: nothing of it is kept.
    if (keptFrame || zeroLossSaid)
        return;
    keptFrame = frame;
    keptFrame->resetOver(unanswered);
}

std::optional<WorkFrame> Status::frameToRestore(bool homing)
{
    if (!keptFrame)
        return std::nullopt;
    const WorkFrame kept = *keptFrame;
    if (!kept.holdsWhatResetClears()) {
        keptFrame.reset();
        return std::nullopt;
    }
    if (!positionKept) {
        keptFrame.reset();
        Q_EMIT emitAlarm(tr("The machine position was not kept across the reset, so the work zero could not be "
                            "restored: set it again."));
        return std::nullopt;
    }
    // Homing as the user chose: the position was kept, but the zero is not made again. Kept until
    // the homing has ended, which tells the user (homingEnded).
    if (homing)
        return std::nullopt;
    if (kept.hadChangeUnanswered()) {
        keptFrame.reset();
        Q_EMIT emitAlarm(tr("The work zero could not be restored after the reset: a line that changes it had not "
                            "been answered when the controller was reset. Set it again."));
        return std::nullopt;
    }
    if (!kept.isKnown()) {
        keptFrame.reset();
        Q_EMIT emitAlarm(tr("The work zero could not be restored after the reset: the controller had not reported "
                            "it since it was last changed. Set it again."));
        return std::nullopt;
    }
    return kept;
}

std::optional<Coordinates> Status::restoringPosition() const
{
    if (!keptFrame || !positionSinceBanner)
        return std::nullopt;
    return mpos;
}

void Status::unlockBegins()
{
    unlocking = true;
    restartNoticed = false;
    bareBannerExpected = false;
    // A reset counted still was lost (written while the board was starting), or its banner was
    // taken for another's.
    resetsAwaitingBanner = 0;
    selfReset = SelfReset::None;
}

void Status::homingEnded()
{
    // The frame kept for an unlock that homed instead of making it again.
    if (!keptFrame)
        return;
    keptFrame.reset();
    Q_EMIT emitAlarm(tr("The machine was homed, so the work zero from before the reset was not restored: set it "
                        "again."));
}

void Status::unlocked(bool homedNow)
{
    unlocking = false;
    if (homedNow)
        homed = true;
    positionKept = true;
    zeroLossSaid = false;
    keptFrame.reset();
}

void Status::restoreUndone()
{
    Q_EMIT emitAlarm(tr("The work zero read back from the controller after the reset differed from the one before "
                        "it, so it was undone: set it again."));
}

namespace {

// GRBL 1.1's defaults for the homing settings that have not been read.
constexpr double DefaultTravel = 200;   // $130-$132, mm
constexpr double DefaultSeekRate = 500; // $25, mm/min
constexpr double DefaultFeedRate = 25;  // $24, mm/min
constexpr double DefaultPullOff = 1;    // $27, mm
// Homing searches its switch over 1.5 times the travel, then locates it at the feed rate moving
// away and back over five times the pull-off.
constexpr double SearchScalar = 1.5;
constexpr double LocateScalar = 5;
constexpr int LocateMoves = 2;
// Room for accelerations, debouncing and boards that home slower than they are set to.
constexpr double HomingMargin = 1.5;
constexpr int HomingSpareMs = 5000;
// Beyond any real machine (1000 mm of travel at 25 mm/min take 60 min); settings far off it
// (a seek rate of 0.001 mm/min) are not waited for longer: past the bound the user is asked.
constexpr double HomingLimitCapMs = 3600000;

double orDefault(double value, double fallback)
{
    return value > 0 ? value : fallback;
}

} // namespace

int Status::homingLimitMs() const
{
    const double pull = orDefault(settings.pullOff, DefaultPullOff);
    // The planner caps both homing rates by the maximum rate of every axis that moves: Z homes on
    // its own, X and Y together, at the pace of the slower of the two. A maximum rate not read
    // caps nothing (GRBL's default, 500 mm/min, is its default seek rate).
    const auto cap = [this](int axis) { return orDefault(settings.maxRate[axis], HUGE_VAL); };
    const double xyCap = std::min(cap(0), cap(1));
    const double caps[3] = {xyCap, xyCap, cap(2)};
    // Each axis counted on its own: a cycle may home several at once, never slower.
    double minutes = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double seek = std::min(orDefault(settings.seekRate, DefaultSeekRate), caps[axis]);
        const double feed = std::min(orDefault(settings.feedRate, DefaultFeedRate), caps[axis]);
        minutes += SearchScalar * orDefault(settings.travel[axis], DefaultTravel) / seek
                   + LocateMoves * LocateScalar * pull / feed + pull / seek;
    }
    return int(std::min(minutes * 60000 * HomingMargin + HomingSpareMs, HomingLimitCapMs));
}

void Status::homingOverdue(int limitMs)
{
    Q_EMIT emitAlarm(tr("Homing takes longer than the machine's settings allow (%1 s): the controller has not ended "
                        "its homing cycle. The machine may still be moving, so the link is kept. Wait for the homing "
                        "to end, or press Stop (Cancel while unlocking) to reset the controller.")
                         .arg(limitMs / 1000));
}

void Status::settingKnown(int number, double value)
{
    if (number == 13) {
        const bool inches = int(value) != 0; // on for any whole part but 0
        if (inches != settings.reportsInches) {
            // What was reported before may have been read in the other units.
            frame.reportUnitsChanged();
            positionSinceBanner = false;
        }
        settings.reportsInches = inches;
    } else if (number == 22) {
        settings.homingEnabled = value != 0;
    } else if (number == 24) {
        settings.feedRate = value;
    } else if (number == 25) {
        settings.seekRate = value;
    } else if (number == 27) {
        settings.pullOff = value;
    } else if (number >= 110 && number <= 112) {
        settings.maxRate[number - 110] = float(value);
    } else if (number >= 130 && number <= 132) {
        settings.travel[number - 130] = float(value);
    }
}

void Status::finishSoftReset(bool intoHoming)
{
    unlocking = false;
    if (intoHoming) {
        // Stopped half-way, the cycle leaves the machine unhomed.
        stop = Stop::HomingReset;
        losePosition(false);
        return;
    }
    if (stop != Stop::Holding)
        return;
    stop = Stop::Unconfirmed;
    losePosition(true);
    Q_EMIT emitAlarm(tr("The controller did not confirm the stop: the machine may not have stopped. Its position "
                        "is no longer known: after the next unlock, set the work zero again."));
}

void Status::resetUnanswered()
{
    resetsAwaitingBanner = 0;
    lastReported = ResponseStatus::Unknown;
    if (zeroLossSaid) {
        losePosition(false);
        return;
    }
    stop = Stop::Unconfirmed;
    losePosition(true);
    Q_EMIT emitAlarm(tr("The controller did not answer its reset: it may have lost its power or its link, and the "
                        "machine may not have stopped. Its position is no longer known: after the next unlock, set "
                        "the work zero again."));
    Q_EMIT emitResetUnanswered();
}

void Status::reportedDuringHoming(int state)
{
    if (state == ResponseStatus::Alarm)
        restarted();
}

void Status::machineChosen()
{
    // The link to the last one was lost with a work zero the next unlock cannot make again.
    if (keptFrame && keptFrame->holdsWhatResetClears())
        Q_EMIT emitAlarm(tr("The connection to the controller was lost, so the work zero was not restored: set it "
                            "again."));
    homed = false;
    positionKept = false;
    bannerSeen = false;
    unlocking = false;
    failedStartupLine.clear();
    keptFrame.reset();
    zeroLossSaid = false;
    frame.controllerReset();
    // Opening its port may restart a board (auto-reset): its banner is none of a restart's.
    resetsAwaitingBanner = 1;
    resetLeavesUnlocked = false;
    bareBannerExpected = false;
    lastReported = ResponseStatus::Unknown;
    selfReset = SelfReset::None;
    settings = Settings();
}

void Status::losePosition(bool said)
{
    homed = false;
    positionKept = false;
    if (said) {
        keptFrame.reset();
        zeroLossSaid = true;
    }
}

void Status::restarted()
{
    const bool lost = positionKept || keptFrame || unlocking;
    losePosition(true);
    unlocking = false;
    restartNoticed = true;
    bareBannerExpected = false;
    // A line's error told since the last reset answered a line written to a controller that was
    // restarting: the restart's alert takes its place.
    const QStringList withdrawn = lost ? std::exchange(errorsBeforeReset, {}) : QStringList();
    for (const QString& text : withdrawn)
        Q_EMIT emitWithdrawn(text);
    // Its parser started afresh: G54, no G92, no tool length offset.
    frame.controllerReset();
    if (lost && settings.homingEnabled)
        Q_EMIT emitAlarm(tr("The controller restarted by itself, as after a power dip or electrical noise: its "
                            "position and work zero are lost, and nothing more was sent to it. The next unlock homes "
                            "it (TEST unlocks it where it stands); set the work zero again."));
    else if (lost)
        Q_EMIT emitAlarm(tr("The controller restarted by itself, as after a power dip or electrical noise: its "
                            "position and work zero are lost, and nothing more was sent to it. Homing is disabled on "
                            "it ($22=0): unlock it with TEST where it stands, and set the work zero again."));
    Q_EMIT emitRestarted();
}

void Status::parseString(QString line)
{
    const ReplyClass c = classifyResponseLine(line);
    if (c.cls != Information)
        return;
    switch (c.kind) {
    case ReplyKind::Banner:
        handleBanner(line);
        break;
    case ReplyKind::SettingLine: {
        const SettingValue s = parseSettingLine(line);
        settingKnown(s.number, s.value);
        if (s.number != -1)
            Q_EMIT emitSetting(s.number, s.value);
        break;
    }
    case ReplyKind::StatusReport:
        handleStatusReport(line);
        break;
    case ReplyKind::AlarmLine:
        handleAlarm(parseAlarmNumber(line));
        break;
    case ReplyKind::ConnectionError:
        losePosition(false);
        unlocking = false;
        // Nothing restores the frame over a new connection: kept to tell the user so.
        if (!keptFrame && !zeroLossSaid)
            keptFrame = frame;
        // The user reads the reason, which the transport gave in words, without the tag.
        Q_EMIT emitAlarm(line.mid(int(qstrlen("CONERROR:"))).trimmed());
        Q_EMIT emitConnectionError(line);
        break;
    case ReplyKind::KitBoardReply:
        Q_EMIT emitVantrell(line);
        break;
    case ReplyKind::StartupEcho:
        // ">G20:ok": a start-up line the controller ran after its reset, no answer to a line of
        // ours. What it changed holds now.
        if (line.endsWith(QLatin1String(":ok")))
            frame.lineAccepted(line.mid(1, line.size() - 4).toLatin1());
        else
            startupLineFailed(line);
        break;
    case ReplyKind::FeedbackMessage: {
        const int m = classifyFeedbackMessage(line);
        if (m == ResetToContinue) {
            if (stop == Stop::Holding)
                stop = Stop::Confirmed;
            Q_EMIT emitStateFeedHold();
        } else if (m == UnlockHint) {
            lastReported = ResponseStatus::Alarm;
            // After a banner that answered a reset leaving the controller unlocked: it restarted
            // (power-on with homing enabled), and the banner was its own.
            if (std::exchange(bareBannerExpected, false))
                restarted();
        } else if (m == CheckDoor) {
            Q_EMIT emitCheckDoor();
        } else if (line == QLatin1String("[MSG:Disabled]")) {
            // Check mode ends ("$C" a second time): the controller resets itself, as after "$RST=",
            // and its parser starts afresh.
            selfReset = SelfReset::MayFollow;
            if (frame.holdsWhatResetClears())
                Q_EMIT emitAlarm(tr("Ending check mode resets the controller: its work zero (G92, the tool length "
                                    "offset, the coordinate system) was not restored. Set it again."));
        }
        Q_EMIT emitFeedbackMessage(line);
        break;
    }
    case ReplyKind::ProbeResult: {
        QVector4D probed = parseProbeReply(line);
        if (settings.reportsInches)
            probed = QVector4D(probed.toVector3D() * float(MillimetresPerInch), probed.w());
        Q_EMIT emitProbePos(probed);
        break;
    }
    default:
        break;
    }
}

void Status::handleAlarm(int alarm)
{
    // Locked now: a reset it has not answered yet leaves it locked, with the unlock message.
    lastReported = ResponseStatus::Alarm;
    resetLeavesUnlocked = false;
    bareBannerExpected = false;
    // Alarm 2 (soft limit) keeps the machine position; every other alarm loses it.
    if (alarm != SoftLimitAlarm)
        losePosition(false);
    if (alarm >= HomingResetAlarm && alarm <= HomingApproachAlarm && stop == Stop::HomingReset) {
        // The answer to the link's own reset in the homing cycle: ALARM:6, or ALARM:8 when it
        // landed as an axis pulled off its switch (the pull-off is checked as the cycle aborts). It
        // confirms the stop, told in words of what the user did; the banner that follows is that
        // reset's.
        stop = Stop::HomingStopped;
        Q_EMIT emitAlarm(tr("The homing was stopped: the controller was reset during its homing cycle (ALARM:%1), "
                            "so the machine is not homed.")
                             .arg(alarm));
    } else {
        // A homing cycle that failed by itself (door, pull-off, switch not found): the controller
        // resets itself, and its banner follows whatever it reports meanwhile. (Alarm 6 is a
        // reset's own.)
        if (alarm >= HomingDoorAlarm && alarm <= HomingApproachAlarm)
            selfReset = SelfReset::Follows;
        Q_EMIT emitAlarm(QStringLiteral("ALARM:%1 — %2").arg(alarm).arg(alarmText(alarm)));
    }
    Q_EMIT emitSoftReset();
}

void Status::handleBanner(const QString& line)
{
    // Reset before its homing cycle began: no alarm, the banner confirms the stop.
    if (stop == Stop::HomingReset)
        stop = Stop::HomingStopped;
    const bool asked = resetsAwaitingBanner > 0 || selfReset != SelfReset::None;
    bareBannerExpected = false;
    if (selfReset != SelfReset::None) {
        selfReset = SelfReset::None;
    } else if (resetsAwaitingBanner > 0) {
        --resetsAwaitingBanner;
        bareBannerExpected = resetLeavesUnlocked;
    }
    lastReported = ResponseStatus::Unknown;
    frame.controllerReset();
    positionSinceBanner = false;
    bannerSeen = true;
    fluidNC = false;
    if (line.contains(QLatin1String("FluidNC"))) {
        fluidNC = true;
        Q_EMIT emitFluidNC();
    }
    if (line.contains(QLatin1String("(wifi)")))
        Q_EMIT emitWifi();
    if (line.contains(QLatin1String("(bt)")))
        Q_EMIT emitBluetooth();
    if (!asked)
        restarted();
    Q_EMIT emitRdyToUnlock();
}

void Status::startupLineFailed(const QString& echo)
{
    const int at = echo.lastIndexOf(QLatin1String(":error:"));
    if (at < 1)
        return;
    const QString startupLine = echo.mid(1, at - 1);
    if (startupLine == failedStartupLine)
        return;
    failedStartupLine = startupLine;
    const QString code = echo.mid(at + 1);
    bool read = false;
    const int error = echo.midRef(at + int(qstrlen(":error:"))).toInt(&read);
    Q_EMIT emitError(tr("The controller refused its start-up line %1, which it runs after every reset and homing, so "
                        "what the line sets does not hold: correct it or clear it ($N0= or $N1= on the console).")
                         .arg(startupLine)
                     + QStringLiteral("\n\n") + code + QStringLiteral(" — ")
                     + errorText(read ? error : Message::GrblMessage::UnreadableError));
}

void Status::handleStatusReport(const QString& line)
{
    ResponseStatus r = parseStatusReport(line);
    if (settings.reportsInches)
        toMillimetres(r);
    const bool lockedAfterBareReset = std::exchange(bareBannerExpected, false) && r.state == ResponseStatus::Alarm;
    // Before the hold it may show ends the stop with the reset.
    lastReported = r.state;
    // A hold under way or complete, or an alarm: the controller has taken the stop.
    if (stop == Stop::Holding
        && (r.state == ResponseStatus::HoldInProgress || r.state == ResponseStatus::HoldComplete
            || r.state == ResponseStatus::Alarm))
        stop = Stop::Confirmed;
    // A report after a "$RST=" line's answer without its banner: the controller did not reset.
    if (selfReset == SelfReset::MayFollow)
        selfReset = SelfReset::None;
    frame.reported(r.wcoValid, r.wcoPrinted);
    // A work position needs the offset since the reset to give the machine position.
    if (r.mposValid || (r.wposValid && frame.offsetReportedSinceReset()))
        positionSinceBanner = true;
    // The controller reports either work or machine position, and the offset only now and
    // then: complete the other one with the last known offset.
    const Coordinates wco = frame.offset();
    if (r.wposValid) {
        wpos = r.wposPrinted;
        for (int axis = 0; axis < 3; ++axis)
            mpos[axis] = wpos[axis] + wco[axis];
    } else if (r.mposValid) {
        mpos = r.mposPrinted;
        for (int axis = 0; axis < 3; ++axis)
            wpos[axis] = mpos[axis] - wco[axis];
    }
    if (r.wposValid || r.mposValid) {
        r.wpos = toVector(wpos);
        r.mpos = toVector(mpos);
        r.wposPrinted = wpos;
        r.mposPrinted = mpos;
    }
    // Taken in before the hold ends the stop: its reset keeps the frame the report shows.
    if (r.state == ResponseStatus::HoldComplete || r.state == ResponseStatus::Alarm) {
        qCDebug(lcGrbl) << "GRBL::Status::parseString" << "emitStateFeedHold";
        Q_EMIT emitStateFeedHold();
    }
    setDoorOpen(r.state == ResponseStatus::DoorOpen);
    // Locked while the link is ready, with no alarm line (which ends the ready state at once), or
    // after a banner that answered a reset leaving it unlocked: the controller restarted, and its
    // banner was lost or was taken for that reset's.
    if (r.state == ResponseStatus::Alarm && (readyToSend || lockedAfterBareReset))
        restarted();
    Q_EMIT emitStatus(r);
}

void Status::parseMessage(QSharedPointer<Message::GrblMessage>& message)
{
    const int error = message->getError();
    if (error == 0) {
        const QByteArray data = message->getData();
        frame.lineAccepted(data);
        if (ControllerLine::isReset(data))
            selfReset = SelfReset::MayFollow;
        if (ControllerLine::isHoming(data))
            homingEnded();
        int number = -1;
        double value = 0;
        if (ControllerLine::settingWrite(data, &number, &value))
            settingKnown(number, value);
        frame.modesReported(message->getResponse());
    } else {
        // After a restart was noticed, the refusal of a line written before is part of it.
        if (!message->isInternal() && !restartNoticed) {
            const QString text = message->alertName() + QStringLiteral(" — ") + errorText(error);
            errorsBeforeReset << text;
            Q_EMIT emitError(text);
        }
        Q_EMIT emitSoftReset();
    }
    Q_EMIT emitProgress(message->getProgress());
    qCDebug(lcGrbl) << "GRBL::Status::parseMessage";
}

} // namespace GRBL
