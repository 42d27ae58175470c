#pragma once

#include "vantrell/grbl/BaseSender.h"

#include <QElapsedTimer>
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

    // What the controller said before the port was opened is no news: the answer to the last
    // program's reset on closing (an alarm, "ok", a banner) may still wait in the port. What the
    // port holds at opening is discarded, and so is what arrives within this time of it, which
    // the device had received before: a USB serial adapter hands on what it holds within its
    // latency timer (16 ms by default), unless the program has written since, which may be
    // answered. A board that restarts on opening greets later (its boot loader waits first).
    static constexpr int StaleInputMs = 30;
    // Drops what is read within StaleInputMs of the opening before anything was written, and the
    // rest of a line it cut; returns true while it drops.
    bool dropStaleInput();

    // Bytes of one read looked at without a heap array: the replies to a full receive buffer
    // of short lines, with status reports among them.
    static constexpr int ReadBytesOnStack = 1024;

    QSerialPort port;
    // True while DTR is switched on: a device without modem lines (a pseudo-terminal) refuses
    // it, which does not make the link unusable.
    bool settingDtr = false;
    QElapsedTimer sinceOpened;
    bool writtenSinceOpened = false;
    // The last bytes dropped as stale ended inside a line: its rest is dropped too.
    bool staleLineUnfinished = false;
};

} // namespace GRBL
