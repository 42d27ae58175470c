#pragma once

#include "tests/support/TestCertificates.h"
#include "vantrell/Messages/Server.pb.h"

#include <QList>
#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>

// The remote processing service as the client's tests and benchmark meet it: a TLS server on the
// loopback interface with the identity given, speaking the service's frames (each message its
// size as a varint, then the message). It records every byte each connection sent and writes
// what the test hands it to the latest connection.
class ServiceServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit ServiceServer(const TestIdentity& identity, QObject* parent = nullptr);

    // Listens on 127.0.0.1, on the port given or on any free one.
    bool start(quint16 port = 0);

    // Connections accepted so far, and those whose handshake completed.
    int connections() const { return links.size(); }
    int encryptedConnections() const { return encryptedCount; }
    // The latest connection, null before the first or once it is gone.
    QSslSocket* client() const { return links.isEmpty() ? nullptr : links.last().socket.data(); }
    // Everything connection i sent, and its frames as messages, up to the first frame that is
    // still incomplete (or does not parse).
    QByteArray received(int connection) const { return links.value(connection).bytes; }
    QList<ClientMessage> messages(int connection) const;
    // The messages of all connections, in order.
    QList<ClientMessage> allMessages() const;

    // Writes raw bytes or one message's frame to the latest connection.
    void send(const QByteArray& bytes);
    void send(const ServerMessage& message);
    static QByteArray frame(const ServerMessage& message);

Q_SIGNALS:
    void clientEncrypted();
    void bytesReceived();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Link
    {
        QPointer<QSslSocket> socket;
        QByteArray bytes;
    };

    TestIdentity identity;
    QList<Link> links;
    int encryptedCount = 0;
};
