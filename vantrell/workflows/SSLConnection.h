#pragma once

#include "vantrell/workflows/FrameReader.h"

#include <QAbstractSocket>
#include <QObject>
#include <deque>
#include <memory>

class ClientMessage;
class QSslSocket;
class QTimer;
class ServerMessage;

// The TLS link to the remote processing service. Messages handed to send() are queued and
// written, in order, as frames (FrameReader tells the format) once the link is encrypted; each
// ServerMessage received is delivered through signal_message.
//
// The link is opened at construction and retried every second until the first connection
// succeeds; afterwards it is opened again only when a message is sent. The service's host, port
// and certificates come from the settings file; without a host the connection is off: it opens
// no socket and drops what it is handed.
//
// The peer is verified with the host name check: trusted are the service's certificate
// authority and its server certificate, and only the authority's own self-signed status is
// tolerated; every other certificate or handshake error refuses the link.
class SSLConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int RetryInterval = 1000; // ms between attempts until the first connection

    explicit SSLConnection(QObject* parent = nullptr);
    ~SSLConnection() override;

    // Queues the message (the connection takes it over) and writes what can be written now;
    // opens the link when it is down.
    void send(ClientMessage* message);
    // False when no host is set: nothing is ever opened or sent.
    bool isEnabled() const { return !hostName.isEmpty(); }
    // A frame announcing a larger message drops the link (default 64 MiB).
    void setMaxMessageSize(qint64 bytes) { frames.setMaxMessageSize(bytes); }
    // The frame being received, for diagnostics and tests.
    const FrameReader& receiveBuffer() const { return frames; }

Q_SIGNALS:
    void signal_connected();
    void signal_disconnected();
    void signal_message(const ServerMessage& message);

private Q_SLOTS:
    void tryConnect();
    void encrypted();
    void connected();
    void disconnected();
    void readyRead();
    void error(QAbstractSocket::SocketError error_type);

private:
    void setupSocket();
    // Starts an attempt unless one is running.
    void connectToService();
    // Writes the queue while the link is encrypted.
    void flush();
    // Cuts and delivers every complete frame received.
    void deliver();
    // Forgets the link's state: flags, half-received frame.
    void resetLink();

    std::deque<std::unique_ptr<ClientMessage>> queue; // first in, first out
    QString hostName;
    quint16 port = 0;
    QTimer* retryTimer = nullptr;
    QSslSocket* socket = nullptr; // none while the connection is off
    bool isConnected = false;     // TCP up
    bool isEncrypted = false;     // handshake completed on the present link
    FrameReader frames;
};
