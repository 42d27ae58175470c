#pragma once

#include "vantrell/grbl/BaseSender.h"

#include <QWebSocket>

namespace GRBL {

// Transport to a FluidNC board over a WebSocket: controller traffic travels in binary frames,
// text frames belong to the board's web interface.
class SendSerialFastEthernet : public BaseSender
{
    Q_OBJECT
public:
    explicit SendSerialFastEthernet(QObject* parent = nullptr);
    ~SendSerialFastEthernet() override;

public Q_SLOTS:
    void setMachine(QSharedPointer<GrblMaschine>& machine) override;
    void reset() override;

protected:
    qint64 writeToChannel(const QByteArray& bytes) override;
    void closeChannel() override;

private Q_SLOTS:
    void errorOccurred(QAbstractSocket::SocketError error);
    void readData(QByteArray message);
    void onTextMessageReceived(QString message);
    void onDisconnected();
    void onConnected();

private:
    // Closes the socket without reporting its disconnection as a connection error.
    void closeQuietly();
    // The socket's failure in words for the user.
    QString describeError(QAbstractSocket::SocketError error) const;

    QWebSocket socket;
    // Bytes after the last complete line, waiting for the rest of their line.
    QByteArray receiveBuffer;
    // Bytes written while the socket was still connecting, sent in their order once it is open:
    // the socket itself drops what is written before that.
    QByteArray heldUntilConnected;
};

} // namespace GRBL
