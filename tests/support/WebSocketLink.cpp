#include "tests/support/WebSocketLink.h"

#include "tests/support/GrblSimLog.h"

#include <QTimer>
#include <QWebSocket>
#include <iterator>
#include <utility>

namespace GrblSim {

namespace {

// What the web interface of a network board sends besides controller output.
const char* const strayTexts[] = {"CURRENT_ID:0", "ACTIVE_ID:0", "PING:60000:60000"};

} // namespace

WebSocketLink::WebSocketLink(QObject* parent) : Link(parent)
{
    connect(&server, &QWebSocketServer::newConnection, this, &WebSocketLink::acceptClients);
}

WebSocketLink::~WebSocketLink()
{
    // A server-side socket's TCP connection is a child of the server, which goes first as a
    // member: every socket (the client and those dropped but not yet deleted) is deleted while
    // the server still lives, and without reaching this half-destroyed link by its signals.
    const auto sockets = findChildren<QWebSocket*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWebSocket* socket : sockets) {
        socket->disconnect(this);
        delete socket;
    }
}

bool WebSocketLink::listen(quint16 port)
{
    if (!server.listen(QHostAddress::LocalHost, port)) {
        qCWarning(lcGrblSim) << "cannot listen for WebSocket clients:" << server.errorString();
        return false;
    }
    qCDebug(lcGrblSim) << "WebSocket server on port" << server.serverPort();
    return true;
}

void WebSocketLink::write(const QByteArray& bytes)
{
    if (!client) {
        waitingForClient.append(bytes);
        return;
    }
    if (frameSplit == 0) {
        sendFrame(bytes);
        return;
    }
    // Everything written in one pass of the event loop is cut into frames together, so that
    // a frame can end in the middle of a line.
    if (unsent.isEmpty())
        QTimer::singleShot(0, this, &WebSocketLink::sendSplitFrames);
    unsent.append(bytes);
}

void WebSocketLink::close()
{
    waitingForClient.clear();
    unsent.clear();
    if (client)
        dropClient(client);
}

void WebSocketLink::acceptClients()
{
    while (QWebSocket* socket = server.nextPendingConnection()) {
        if (client)
            dropClient(client);
        client = socket;
        socket->setParent(this);
        connect(socket, &QWebSocket::binaryMessageReceived, this, &Link::received);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this](const QString& text) { Q_EMIT received(text.toUtf8()); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            if (socket == client)
                dropClient(socket);
        });
        qCDebug(lcGrblSim) << "WebSocket client" << socket->peerPort();
        for (const QByteArray& bytes : std::exchange(waitingForClient, {}))
            write(bytes);
        Q_EMIT clientConnected();
    }
}

void WebSocketLink::dropClient(QWebSocket* socket)
{
    client.clear();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    Q_EMIT clientDisconnected();
}

void WebSocketLink::sendSplitFrames()
{
    const QByteArray bytes = std::exchange(unsent, {});
    if (!client) {
        waitingForClient.append(bytes);
        return;
    }
    const int size = frameSplit > 0 ? frameSplit : bytes.size();
    for (int at = 0; at < bytes.size(); at += size)
        sendFrame(bytes.mid(at, size));
}

void WebSocketLink::sendFrame(const QByteArray& frame)
{
    if (strayTextFrames) {
        client->sendTextMessage(QString::fromLatin1(strayTexts[strayTextCount]));
        strayTextCount = (strayTextCount + 1) % int(std::size(strayTexts));
    }
    client->sendBinaryMessage(frame);
}

} // namespace GrblSim
