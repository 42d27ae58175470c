#include "vantrell/grbl/SenderSerialFast.h"

#include "vantrell/grbl/GrblLog.h"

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
    settingDtr = true;
    port.setDataTerminalReady(true);
    settingDtr = false;
    reset();
}

qint64 SenderSerialFast::writeToChannel(const QByteArray& bytes)
{
    return port.isOpen() ? port.write(bytes) : -1;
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
    const QString text = port.errorString();
    // A device that has gone keeps raising read errors on every turn of the event loop:
    // the link is dead, so close it. The next setMachine opens it again.
    if (port.isOpen())
        port.close();
    connectionError(text);
}

void SenderSerialFast::readData()
{
    while (port.canReadLine())
        receiveLine(QString::fromUtf8(port.readLine()));
}

} // namespace GRBL
