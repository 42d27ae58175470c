#include "vantrell/grbl/SendSerialFastEthernet.h"

#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/SecretLines.h"

#include <QHostAddress>
#include <QSignalBlocker>
#include <QUrl>

#include <utility>

namespace GRBL {

namespace {

// The socket URL of a board. Address and port come from the network, so only a parsed IP
// address and a port in 1-65535 are accepted; anything else gives an empty URL.
QUrl webSocketUrl(const MDNSEntry& entry)
{
    QHostAddress host;
    if (!host.setAddress(entry.address) || entry.port < 1 || entry.port > 65535)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(host.toString());
    url.setPort(int(entry.port));
    return url.isValid() ? url : QUrl();
}

} // namespace

SendSerialFastEthernet::SendSerialFastEthernet(QObject* parent)
    : BaseSender(parent), socket(QString(), QWebSocketProtocol::Version13)
{
    connect(&socket, &QWebSocket::binaryMessageReceived, this, &SendSerialFastEthernet::readData);
    connect(&socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &SendSerialFastEthernet::errorOccurred);
    connect(&socket, &QWebSocket::textMessageReceived, this,
            &SendSerialFastEthernet::onTextMessageReceived);
    connect(&socket, &QWebSocket::disconnected, this, &SendSerialFastEthernet::onDisconnected);
    connect(&socket, &QWebSocket::connected, this, &SendSerialFastEthernet::onConnected);
}

SendSerialFastEthernet::~SendSerialFastEthernet()
{
    closeQuietly();
}

void SendSerialFastEthernet::closeQuietly()
{
    const QSignalBlocker blocker(&socket);
    socket.abort();
    heldUntilConnected.clear();
}

void SendSerialFastEthernet::setMachine(QSharedPointer<GrblMaschine>& machine)
{
    BaseSender::setMachine(machine);
    if (machine.isNull())
        return;
    // Leaving the previous board is no connection error.
    closeQuietly();
    reset();
    channelOpening();
    const MDNSEntry entry = machine->toMDNSEntry();
    const QUrl url = webSocketUrl(entry);
    if (url.isEmpty()) {
        qCDebug(lcGrbl) << tag("setMachine") << "Unusable address" << entry.address << entry.port;
        connectionError(tr("The network address %1 of the machine cannot be used.").arg(linkName()));
        return;
    }
    qCDebug(lcGrbl) << tag("setMachine") << url;
    socket.open(url);
}

void SendSerialFastEthernet::reset()
{
    BaseSender::reset();
    receiveBuffer.clear();
}

qint64 SendSerialFastEthernet::writeToChannel(const QByteArray& bytes)
{
    if (socket.state() == QAbstractSocket::HostLookupState || socket.state() == QAbstractSocket::ConnectingState) {
        heldUntilConnected += bytes;
        return bytes.size();
    }
    const qint64 written = socket.sendBinaryMessage(bytes);
    socket.flush();
    return written;
}

void SendSerialFastEthernet::onConnected()
{
    if (heldUntilConnected.isEmpty())
        return;
    const QByteArray held = std::exchange(heldUntilConnected, QByteArray());
    qCDebug(lcGrbl) << tag("onConnected") << "Sending" << held.size() << "bytes written while connecting";
    writeToChannel(held);
}

void SendSerialFastEthernet::closeChannel()
{
    closeQuietly();
}

void SendSerialFastEthernet::errorOccurred(QAbstractSocket::SocketError error)
{
    // Every code is a failure here: QAbstractSocket has no "no error" code (0 is a refused
    // connection).
    qCDebug(lcGrbl) << tag("errorOccurred") << error << socket.errorString();
    connectionError(describeError(error));
}

void SendSerialFastEthernet::onDisconnected()
{
    // A board that closes the socket cleanly raises no socket error; a refused connection
    // reports its disconnection before its error.
    qCDebug(lcGrbl) << tag("onDisconnected") << socket.error() << socket.errorString();
    connectionError(describeError(socket.error()));
}

QString SendSerialFastEthernet::describeError(QAbstractSocket::SocketError error) const
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return tr("The machine at %1 refused the connection.").arg(linkName());
    case QAbstractSocket::HostNotFoundError:
        return tr("The machine at %1 was not found on the network.").arg(linkName());
    default:
        return tr("Connection to the machine lost (%1).").arg(linkName());
    }
}

void SendSerialFastEthernet::readData(QByteArray message)
{
    receiveBuffer.append(message);
    // The bytes not yet cut into lines, this frame with the start of a line an earlier frame
    // left: a frame may cut a secret line in two.
    qCDebug(lcGrbl) << tag("readData") << "Raw:" << maskSecretValues(QString::fromUtf8(receiveBuffer));
    ReadLines lines;
    int end;
    while ((end = receiveBuffer.indexOf('\n')) >= 0) {
        QString line = QString::fromUtf8(receiveBuffer.constData(), end);
        receiveBuffer.remove(0, end + 1);
        line.remove(QLatin1Char('\r'));
        lines.append(line);
    }
    receiveLines(lines, receiveBuffer);
}

void SendSerialFastEthernet::onTextMessageReceived(QString message)
{
    qCDebug(lcGrbl) << tag("onTextMessageReceived") << message;
}

} // namespace GRBL
