#pragma once

#include "tests/support/Link.h"

#include <QPointer>
#include <QWebSocketServer>

class QWebSocket;

namespace GrblSim {

// A loopback WebSocket server for one client at a time, as a network board serves it:
// controller output goes out as binary frames; binary and text frames from the client both
// count as received bytes. A new client replaces the previous one. Output written while no
// client is connected waits for the next one, as it does in a pseudo-terminal.
class WebSocketLink : public Link
{
    Q_OBJECT
public:
    explicit WebSocketLink(QObject* parent = nullptr);
    ~WebSocketLink() override;

    bool listen(quint16 port);
    quint16 port() const { return server.serverPort(); }
    // At most maxBytes per frame, cutting through lines; 0 sends one frame per written chunk.
    void setFrameSplit(int maxBytes) { frameSplit = qMax(0, maxBytes); }
    // Text frames of the board's web interface between the binary ones.
    void setStrayTextFrames(bool on) { strayTextFrames = on; }

    void write(const QByteArray& bytes) override;
    void close() override; // aborts the connection; the server keeps listening
    bool hasClient() const override { return !client.isNull(); }

private:
    void acceptClients();
    void dropClient(QWebSocket* socket);
    void sendSplitFrames();
    void sendFrame(const QByteArray& frame);

    QWebSocketServer server{QStringLiteral("grblsim"), QWebSocketServer::NonSecureMode, this};
    QPointer<QWebSocket> client;
    QByteArrayList waitingForClient;
    QByteArray unsent; // output gathered for splitting
    int frameSplit = 0;
    bool strayTextFrames = false;
    int strayTextCount = 0;
};

} // namespace GrblSim
