#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/ResponseStatus.h"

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
    QVector3D getWPos() const { return wpos; }
    QVector3D getMPos() const { return mpos; }
    QVector3D getWco() const { return wco; }

    // A reset clears the controller's G92 and tool length offsets and selects G54 again, and the
    // first report after it no longer contains them. So the work offset (WCO) last reported
    // before the reset is kept at the controller's banner until the unlock restores it
    // (offsetRestored) or gives it up (dropKeptOffset); none is kept when no offset was reported
    // since the reset before.
    bool isOffsetKept() const { return offsetKept; }
    // The work position that gives the kept offset back through G92: the machine position of
    // a report that came after the controller's last reset, hence after the machine stopped,
    // minus the kept offset. None until such a report has come.
    std::optional<QVector3D> restoringWorkPosition() const;
    // The G92 restore was accepted: the controller's offset is the kept one again.
    void offsetRestored();
    void dropKeptOffset() { offsetKept = false; }
    // The unlock of a homed machine has no kept offset to restore: the user is told to set the
    // work zero again.
    void zeroNotRestored();

    // The soft reset of the link begins (feed hold first); finishSoftReset as its reset byte goes
    // out. A controller that has not confirmed the stop in between may still be moving and may
    // not get the reset: its position is no longer known (homed is cleared) and the user is told
    // so. It confirms by a report of the hold (under way or complete) or of an alarm, or by asking
    // for the reset; any other line may be older than the stop.
    void beginSoftReset() { stopConfirmed = false; }
    void finishSoftReset();
    // Whether the controller confirmed the last soft reset's stop.
    bool wasStopConfirmed() const { return resetConfirmed; }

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

private:
    void handleBanner(const QString& line);
    void handleStatusReport(const QString& line);

    bool homed = false;
    bool bannerSeen = false;
    bool fluidNC = false;
    bool readyToSend = false;
    bool testmode = false;
    bool doorOpen = false;
    QVector3D wco;
    QVector3D wpos;
    QVector3D mpos;
    QVector3D keptOffset;
    bool offsetKept = false;
    // Since the last banner (the controller's last reset): a report carried the work offset, and
    // a report gave the machine position.
    bool wcoSinceBanner = false;
    bool positionSinceBanner = false;
    bool stopConfirmed = false;
    bool resetConfirmed = true;
};

} // namespace GRBL
