#include "vantrell/grbl/SenderSerialFast.h"

#include "vantrell/grbl/GrblLog.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace GRBL {

SenderSerialFast::SenderSerialFast(QObject* parent) : BaseSender(parent), port(this)
{
    connect(&port, &QSerialPort::readyRead, this, &SenderSerialFast::readData);
    connect(&port, &QSerialPort::errorOccurred, this, &SenderSerialFast::errorOccurred);
    port.setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    port.setFlowControl(QSerialPort::NoFlowControl);
}

void SenderSerialFast::setMachine(QSharedPointer<GrblMaschine>& machine)
{
    BaseSender::setMachine(machine);
    if (machine.isNull())
        return;
    if (port.isOpen())
        port.close();
    if (machine->getDevicePath().isEmpty())
        port.setPort(machine->getPortInfo());
    else
        port.setPortName(machine->getDevicePath());
    channelOpening();
    if (!port.open(QIODevice::ReadWrite))
        return;
    qCDebug(lcGrbl) << "Port connected" << machine->getName();
    sinceOpened.start();
    writtenSinceOpened = false;
    staleLineUnfinished = false;
    port.clear(QSerialPort::Input);
    settingDtr = true;
    port.setDataTerminalReady(true);
    settingDtr = false;
    reset();
}

bool SenderSerialFast::dropStaleInput()
{
    // Once the program has written, what arrives may answer it.
    if (sinceOpened.isValid() && sinceOpened.elapsed() < StaleInputMs && !writtenSinceOpened) {
        const QByteArray stale = port.readAll();
        if (!stale.isEmpty()) {
            staleLineUnfinished = !stale.endsWith('\n');
            qCDebug(lcGrbl) << tag("readData") << "Dropped" << stale.size() << "bytes from before the opening";
        }
        return true;
    }
    sinceOpened.invalidate();
    if (!staleLineUnfinished)
        return false;
    // The rest of a line whose start came before the opening.
    char byte;
    while (port.getChar(&byte)) {
        if (byte == '\n') {
            staleLineUnfinished = false;
            return false;
        }
    }
    return true;
}

qint64 SenderSerialFast::writeToChannel(const QByteArray& bytes)
{
    if (!port.isOpen())
        return -1;
    writtenSinceOpened = true;
    // The port writes what it is given only on a later turn of the event loop, and takes one more
    // turn to report it written: with instant replies those turns cost more than the line. So the
    // bytes go to the device at once while nothing of an earlier write waits in the port's buffer
    // (which keeps the order); what the device cannot take now, or a failed write, is left to the
    // port, which writes it later or reports the error.
    qint64 written = 0;
    if (port.bytesToWrite() == 0) {
        do
            written = ::write(port.handle(), bytes.constData(), size_t(bytes.size()));
        while (written < 0 && errno == EINTR);
        written = qMax<qint64>(written, 0);
    }
    if (written < bytes.size() && port.write(bytes.constData() + written, bytes.size() - written) < 0)
        return written;
    return bytes.size();
}

void SenderSerialFast::closeChannel()
{
    if (port.isOpen())
        port.close();
}

void SenderSerialFast::errorOccurred(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    if (settingDtr) {
        qCDebug(lcGrbl) << tag("errorOccurred") << "DTR not set:" << port.errorString();
        port.clearError();
        return;
    }
    qCDebug(lcGrbl) << tag("errorOccurred") << error << port.errorString();
    const bool wasOpen = port.isOpen();
    const QString reason = describeError(error, wasOpen);
    // A device that has gone keeps raising read errors on every turn of the event loop:
    // the link is dead, so close it. The next setMachine opens it again.
    closeChannel();
    connectionError(reason);
}

QString SenderSerialFast::describeError(QSerialPort::SerialPortError error, bool wasOpen) const
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return tr("The port %1 was not found. Please plug in or replug the USB cable of the machine.")
            .arg(linkName());
    case QSerialPort::PermissionError:
        return tr("The port %1 is in use by another program, or this user may not open it.").arg(linkName());
    default:
        break;
    }
    if (!wasOpen)
        return tr("The port %1 could not be opened (%2).").arg(linkName(), port.errorString());
    return tr("Connection to the machine lost (%1).").arg(linkName());
}

void SenderSerialFast::readData()
{
    if (dropStaleInput())
        return;
    // The complete lines are cut from one look at the port's buffer (QIODevice::readLine grows
    // an array to 32 KB for every line it reads, and shrinks it again); the bytes after the last
    // line end stay in the port for the next read. A line's text ends at a NUL byte.
    // The look goes into an array on the stack unless the read is long (a settings dump).
    QVarLengthArray<char, ReadBytesOnStack> bytes(int(port.bytesAvailable()));
    bytes.resize(int(qMax<qint64>(port.peek(bytes.data(), bytes.size()), 0)));
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    const char* lineStart = begin;
    ReadLines lines;
    while (const void* lineEnd = std::memchr(lineStart, '\n', size_t(end - lineStart))) {
        const int length = int(static_cast<const char*>(lineEnd) - lineStart) + 1;
        lines.append(lineText(lineStart, int(qstrnlen(lineStart, uint(length)))));
        lineStart += length;
    }
    port.skip(lineStart - begin);
    // A read nearly always ends with a line end; a raw array of no bytes would still allocate.
    const int unfinished = int(end - lineStart);
    receiveLines(lines, unfinished == 0 ? QByteArray() : QByteArray::fromRawData(lineStart, unfinished));
}

} // namespace GRBL
