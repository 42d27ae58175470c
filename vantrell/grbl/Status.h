#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/ResponseStatus.h"

#include <QObject>
#include <QVector3D>
#include <QVector4D>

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
};

} // namespace GRBL
