/*
 * Accepts TLS connections on the loopback interface and keeps what each one sends for later
 * inspection. Every accepted socket gets an entry in one list, to which its read handler appends
 * the decrypted bytes. Messages are not parsed on arrival but from the stored bytes at each
 * request, so they can still be read after the socket is gone. Sending goes to the newest entry
 * only.
 */
#include "tests/support/ServiceServer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/util/delimited_message_util.h>

ServiceServer::ServiceServer(const TestIdentity& identity, QObject* parent) : QTcpServer(parent), identity(identity) {}

bool ServiceServer::start(quint16 port)
{
    return listen(QHostAddress::LocalHost, port);
}

void ServiceServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        // No entry has been added yet, so a failed descriptor does not count as a connection.
        delete socket;
        return;
    }
    // The handler keeps the index, not a reference: entries may move when the list grows, but none
    // is removed.
    const int index = links.size();
    links.append({socket, QByteArray()});
    socket->setLocalCertificate(identity.certificate);
    socket->setPrivateKey(identity.key);
    connect(socket, &QSslSocket::encrypted, this, [this] {
        ++encryptedCount;
        Q_EMIT clientEncrypted();
    });
    connect(socket, &QSslSocket::readyRead, this, [this, socket, index] {
        links[index].bytes += socket->readAll();
        Q_EMIT bytesReceived();
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

// Two whole frames and half of a third give two messages; an unknown connection gives none.
QList<ClientMessage> ServiceServer::messages(int connection) const
{
    QList<ClientMessage> messages;
    const QByteArray bytes = received(connection);
    google::protobuf::io::ArrayInputStream input(bytes.constData(), bytes.size());
    google::protobuf::io::CodedInputStream coded(&input);
    for (;;) {
        ClientMessage message;
        bool endOfBytes = false;
        if (!google::protobuf::util::ParseDelimitedFromCodedStream(&message, &coded, &endOfBytes))
            return messages;
        messages.append(message);
    }
}

// Grouped by connection, not by arrival: a late message on connection 0 still precedes those of
// connection 1.
QList<ClientMessage> ServiceServer::allMessages() const
{
    QList<ClientMessage> all;
    for (int i = 0; i < connections(); ++i)
        all += messages(i);
    return all;
}

void ServiceServer::send(const QByteArray& bytes)
{
    // Without a live latest connection the bytes are dropped, even if an earlier one is still
    // open.
    if (QSslSocket* socket = client())
        socket->write(bytes);
}

void ServiceServer::send(const ServerMessage& message)
{
    send(frame(message));
}

// A 300-byte message gives 302 bytes, as its size takes two as a varint.
QByteArray ServiceServer::frame(const ServerMessage& message)
{
    std::string bytes;
    google::protobuf::io::StringOutputStream output(&bytes);
    google::protobuf::util::SerializeDelimitedToZeroCopyStream(message, &output);
    return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
}
