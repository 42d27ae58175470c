#pragma once

#include "vantrell/grbl/BaseSender.h"

#include <QSerialPort>

namespace GRBL {

// Transport to a controller on a serial port: 115200 baud 8N1, no flow control, DTR on.
class SenderSerialFast : public BaseSender
{
    Q_OBJECT
public:
    explicit SenderSerialFast(QObject* parent = nullptr);

public Q_SLOTS:
    void setMachine(QSharedPointer<GrblMaschine>& machine) override;

protected:
    qint64 writeToChannel(const QByteArray& bytes) override;
    void closeChannel() override;

private Q_SLOTS:
    void errorOccurred(QSerialPort::SerialPortError error);
    void readData();

private:
    // The port's failure in words for the user.
    QString describeError(QSerialPort::SerialPortError error, bool wasOpen) const;

    // Bytes of one read looked at without a heap array: the replies to a full receive buffer
    // of short lines, with status reports among them.
    static constexpr int ReadBytesOnStack = 1024;

    QSerialPort port;
    // True while DTR is switched on: a device without modem lines (a pseudo-terminal) refuses
    // it, which does not make the link unusable.
    bool settingDtr = false;
};

} // namespace GRBL
