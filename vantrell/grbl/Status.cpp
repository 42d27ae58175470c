#include "vantrell/grbl/Status.h"

#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/ReplyParsers.h"

namespace GRBL {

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

std::optional<QVector3D> Status::restoringWorkPosition() const
{
    if (!offsetKept || !positionSinceBanner)
        return std::nullopt;
    return mpos - keptOffset;
}

void Status::offsetRestored()
{
    wco = keptOffset;
    wcoSinceBanner = true;
    offsetKept = false;
}

void Status::zeroNotRestored()
{
    Q_EMIT emitAlarm(tr("The work zero could not be restored after the reset: set it again."));
}

void Status::finishSoftReset()
{
    resetConfirmed = stopConfirmed;
    if (resetConfirmed)
        return;
    homed = false;
    Q_EMIT emitAlarm(tr("The controller did not confirm the stop: the machine may not have stopped. Its position "
                        "is no longer known: after the next unlock, set the work zero again."));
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
        if (s.number != -1)
            Q_EMIT emitSetting(s.number, s.value);
        break;
    }
    case ReplyKind::StatusReport:
        handleStatusReport(line);
        break;
    case ReplyKind::AlarmLine: {
        const int n = parseAlarmNumber(line);
        // Alarm 2 (soft limit) keeps the machine position; every other alarm loses it.
        if (n != 2)
            homed = false;
        Q_EMIT emitAlarm(QStringLiteral("ALARM:%1 — %2").arg(n).arg(alarmText(n)));
        Q_EMIT emitSoftReset();
        break;
    }
    case ReplyKind::ConnectionError:
        homed = false;
        // The user reads the reason, which the transport gave in words, without the tag.
        Q_EMIT emitAlarm(line.mid(int(qstrlen("CONERROR:"))).trimmed());
        Q_EMIT emitConnectionError(line);
        break;
    case ReplyKind::KitBoardReply:
        Q_EMIT emitVantrell(line);
        break;
    case ReplyKind::FeedbackMessage: {
        const int m = classifyFeedbackMessage(line);
        if (m == ResetToContinue) {
            stopConfirmed = true;
            Q_EMIT emitStateFeedHold();
        } else if (m == CheckDoor) {
            Q_EMIT emitCheckDoor();
        }
        Q_EMIT emitFeedbackMessage(line);
        break;
    }
    case ReplyKind::ProbeResult:
        Q_EMIT emitProbePos(parseProbeReply(line));
        break;
    default:
        break;
    }
}

void Status::handleBanner(const QString& line)
{
    if (!offsetKept && wcoSinceBanner) {
        keptOffset = wco;
        offsetKept = true;
    }
    wcoSinceBanner = false;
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
    Q_EMIT emitRdyToUnlock();
}

void Status::handleStatusReport(const QString& line)
{
    ResponseStatus r = parseStatusReport(line);
    // A hold under way or complete, or an alarm: the controller has taken the stop.
    if (r.state == ResponseStatus::HoldInProgress || r.state == ResponseStatus::HoldComplete
        || r.state == ResponseStatus::Alarm)
        stopConfirmed = true;
    if (r.state == ResponseStatus::HoldComplete || r.state == ResponseStatus::Alarm) {
        qCDebug(lcGrbl) << "GRBL::Status::parseString" << "emitStateFeedHold";
        Q_EMIT emitStateFeedHold();
    }
    if (r.wcoValid) {
        wco = r.wco;
        wcoSinceBanner = true;
    }
    // A work position needs the offset since the reset to give the machine position.
    if (r.mposValid || (r.wposValid && wcoSinceBanner))
        positionSinceBanner = true;
    // The controller reports either work or machine position, and the offset only now and
    // then: complete the other one with the last known offset.
    if (r.wposValid) {
        wpos = r.wpos;
        mpos = wpos + wco;
        r.mpos = mpos;
    } else if (r.mposValid) {
        mpos = r.mpos;
        wpos = mpos - wco;
        r.wpos = wpos;
    }
    setDoorOpen(r.state == ResponseStatus::DoorOpen);
    Q_EMIT emitStatus(r);
}

void Status::parseMessage(QSharedPointer<Message::GrblMessage>& message)
{
    const int error = message->getError();
    if (error != 0) {
        if (!message->isInternal())
            Q_EMIT emitError(message->alertName() + QStringLiteral(" — ") + errorText(error));
        Q_EMIT emitSoftReset();
    }
    Q_EMIT emitProgress(message->getProgress());
    qCDebug(lcGrbl) << "GRBL::Status::parseMessage";
}

} // namespace GRBL
