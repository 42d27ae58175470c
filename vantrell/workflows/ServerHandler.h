#pragma once

#include "vantrell/workflows/Login.h"
#include "vantrell/workflows/SSLConnection.h"

#include <QObject>
#include <QString>

class ClientMessage;
class GCode;
class Login_response;
class ServerMessage;

// Vantrell's client of the remote processing service. It logs in as soon as it exists, with the
// identity stored for this installation (Login), keeps that identity up to date from the
// service's login replies, turns G-code replies into one signal per kind of job, shows the
// service's status texts in a box titled "PCB", and passes the mode pages' job requests on to
// the link. Nothing waits for the login or depends on its outcome.
//
// With no service host in the settings file the client is off: no login, no socket, and job
// requests are dropped.
class ServerHandler : public QObject
{
    Q_OBJECT
public:
    // Programs larger than this, uncompressed, are refused.
    static constexpr int MaxProgramSize = 256 * 1024 * 1024;

    explicit ServerHandler(QObject* parent = nullptr);

    // Qt's compressed form (a 4-byte big-endian size, then a zlib stream) inflated into
    // `program`; false, with `program` empty, when the stream is damaged or its size field or the
    // bytes it inflates to exceed `maxSize`.
    static bool uncompressProgram(const QByteArray& compressed, int maxSize, QByteArray* program);

Q_SIGNALS:
    void dxfGcode(QString gcode);
    void stlGcode(QString gcode);
    void pcbTopGcode(QString gcode);
    void pcbBotGcode(QString gcode);
    void pcbDrillGcode(QString gcode);
    void pcbOutlineGcode(QString gcode);

public Q_SLOTS:
    // One message of the service.
    void handleParseServer(const ServerMessage& message);
    // Queues a job request on the link, which is opened when it is down; takes the message over.
    void sendClientMsgToServer(ClientMessage* message);

private:
    // First-stage request with the stored installation identifier, or first-time request.
    void startLogin();
    void handleGcode(const GCode& gcode);
    void handleLogin(const Login_response& response);

    SSLConnection connection;
    Login login;
};
