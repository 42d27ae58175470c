/*
 * Builds one controller's description from a serial port, a device path or a discovered network
 * entry, and turns it back into an entry or a readable link name.
 */
#include "vantrell/grbl/GrblMaschine.h"

GrblMaschine::GrblMaschine(const QSerialPortInfo& info)
{
    setPort(info);
}

GrblMaschine::GrblMaschine(const MDNSEntry& entry)
    : name(entry.hostname + QLatin1Char('\n') + entry.address),
      type(Network),
      service(entry.service),
      hostname(entry.hostname),
      port(entry.port),
      address(entry.address)
{
}

GrblMaschine::GrblMaschine(const QString& devicePath)
{
    setDevicePath(devicePath);
}

MDNSEntry GrblMaschine::toMDNSEntry() const
{
    MDNSEntry entry;
    entry.service = service;
    entry.hostname = hostname;
    entry.port = port;
    entry.address = address;
    return entry;
}

QString GrblMaschine::linkName() const
{
    if (type == Network)
        return address + QLatin1Char(':') + QString::number(port);
    return name;
}

void GrblMaschine::setPort(const QSerialPortInfo& info)
{
    type = Serial;
    portInfo = info;
    devicePath.clear();
    name = info.portName();
    valid = true;
}

void GrblMaschine::setDevicePath(const QString& path)
{
    // Must come first: setPort clears the device path and sets the name, both of which the
    // following lines fill from the path.
    setPort(QSerialPortInfo());
    devicePath = path;
    name = path;
}
