#pragma once

#include <QObject>

// Placeholder of the remote processing service's client: the signals that deliver the service's
// G-code. It opens no connection, so they never fire.
class ServerHandler : public QObject
{
    Q_OBJECT
public:
    explicit ServerHandler(QObject* parent = nullptr);

Q_SIGNALS:
    void pcbTopGcode(QString gcode);
    void pcbBotGcode(QString gcode);
    void pcbDrillGcode(QString gcode);
    void pcbOutlineGcode(QString gcode);
    void stlGcode(QString gcode);
    void dxfGcode(QString gcode);
};
