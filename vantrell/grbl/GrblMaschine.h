#pragma once

#include "vantrell/grbl/MDNSEntry.h"

#include <QSerialPortInfo>
#include <QString>

// One selectable controller: a serial port on this computer (type 0) or a board on the local
// network (type 1). Held as a shared pointer by the selection dialog and the transports, so a
// transport that clears the valid flag clears it for every holder.
class GrblMaschine
{
public:
    enum Type { Serial = 0, Network = 1 };

    GrblMaschine() = default;
    explicit GrblMaschine(const QSerialPortInfo& info);
    explicit GrblMaschine(const MDNSEntry& entry);
    // A serial device opened by its path (a device that port enumeration does not list, such
    // as a pseudo-terminal).
    explicit GrblMaschine(const QString& devicePath);

    bool isValid() const { return valid; }
    void setValid(bool value) { valid = value; }
    int getType() const { return type; }
    QString getName() const { return name; }
    QSerialPortInfo getPortInfo() const { return portInfo; }
    QString getDevicePath() const { return devicePath; }
    MDNSEntry toMDNSEntry() const;
    // Where the machine is reached, as the user knows it: the serial port, or the network
    // address with its port ("10.0.0.5:81").
    QString linkName() const;

    void setPort(const QSerialPortInfo& info);
    void setDevicePath(const QString& path);

private:
    bool valid = true;
    QString name;
    int type = Serial;
    QSerialPortInfo portInfo;
    // Device opened in place of the port info when not empty.
    QString devicePath;
    QString service;
    QString hostname;
    quint32 port = 0;
    QString address;
};
