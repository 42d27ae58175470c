/*
 * Carries protobuf messages to and from a remote service over one TLS socket that is reused for
 * successive links. Outgoing messages wait in a queue until both the TCP connection and the
 * handshake are up; flush() then writes them as length-prefixed frames. Incoming bytes go from
 * readyRead() into the frame reader, and deliver() turns complete frames into signals. Whatever
 * ends a link passes through resetLink(), which clears the flags and the partial input but leaves
 * the queue for the next link.
 */
#include "vantrell/workflows/SSLConnection.h"

#include "vantrell/Messages/Server.pb.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <google/protobuf/io/coded_stream.h>
#include <limits>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerServiceCertificates()
{
    // Certificate paths that point into this compiled-in resource can be opened only after it is
    // registered, so setupSocket() does this before it reads them.
    Q_INIT_RESOURCE(cert);
}

namespace {

// The first PEM certificate in the file; a null certificate when there is none.
QSslCertificate certificateFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWorkflows) << "SSLConnection::setupSocket" << "cannot read" << path;
        return QSslCertificate();
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty()) {
        qCDebug(lcWorkflows) << "SSLConnection::setupSocket" << "no certificate in" << path;
        return QSslCertificate();
    }
    return certificates.first();
}

// The message as one frame: its size as a varint, then the message. Empty when it cannot be
// serialised.
QByteArray frameOf(const ClientMessage& message)
{
    using google::protobuf::io::CodedOutputStream;
    const size_t size = message.ByteSizeLong();
    // Half the int range leaves room for the prefix, so the frame's total size cannot overflow the
    // int conversions below.
    if (size > size_t(std::numeric_limits<int>::max() / 2))
        return QByteArray();
    // A message of 300 bytes needs a 2-byte prefix, giving a frame of 302 bytes. Even an empty
    // message yields one byte, so an empty array can only mean failure.
    const int prefix = static_cast<int>(CodedOutputStream::VarintSize32(static_cast<quint32>(size)));
    QByteArray frame(prefix + static_cast<int>(size), Qt::Uninitialized);
    auto* start = reinterpret_cast<google::protobuf::uint8*>(frame.data());
    CodedOutputStream::WriteVarint32ToArray(static_cast<quint32>(size), start);
    if (!message.SerializeToArray(start + prefix, static_cast<int>(size)))
        return QByteArray();
    return frame;
}

} // namespace

SSLConnection::SSLConnection(QObject* parent)
    : QObject(parent),
      hostName(VantrellSettings::serverHost()),
      port(VantrellSettings::serverPort()),
      retryTimer(new QTimer(this))
{
    if (!isEnabled()) {
        qCDebug(lcWorkflows) << "SSLConnection::SSLConnection" << "no service host set: the link stays closed";
        return;
    }
    // The timer fires only from the event loop, after the socket below exists. The first attempt
    // therefore comes one interval after construction, or earlier if send() is called.
    retryTimer->start(RetryInterval);
    connect(retryTimer, &QTimer::timeout, this, &SSLConnection::tryConnect);
    setupSocket();
    connect(socket, &QSslSocket::encrypted, this, &SSLConnection::encrypted);
    connect(socket, &QSslSocket::connected, this, &SSLConnection::connected);
    connect(socket, &QSslSocket::disconnected, this, &SSLConnection::disconnected);
    connect(socket, &QSslSocket::readyRead, this, &SSLConnection::readyRead);
    connect(socket, &QSslSocket::errorOccurred, this, &SSLConnection::error);
}

// Defined here because destroying the queue needs the complete ClientMessage, which the header
// only forward-declares. Messages still queued are deleted unsent.
SSLConnection::~SSLConnection() = default;

void SSLConnection::setupSocket()
{
    registerServiceCertificates();
    const QSslCertificate authority = certificateFile(VantrellSettings::serverCaCertificate());
    const QSslCertificate server = certificateFile(VantrellSettings::serverCertificate());
    qCDebug(lcWorkflows) << "SSLConnection::setupSocket" << "TLS supported:" << QSslSocket::supportsSsl()
                         << "built with" << QSslSocket::sslLibraryBuildVersionString() << "running"
                         << QSslSocket::sslLibraryVersionString();

    socket = new QSslSocket(this);
    // Trusted are the service's authority and, pinned, its server certificate: nothing else.
    QList<QSslCertificate> trusted;
    for (const QSslCertificate& certificate : {authority, server}) {
        // A certificate that could not be loaded is left out, and the link is then verified
        // against the other one alone.
        if (certificate.isNull())
            continue;
        qCDebug(lcWorkflows) << "SSLConnection::setupSocket" << "trusting a certificate issued by"
                             << certificate.issuerDisplayName();
        trusted << certificate;
    }
    QSslConfiguration configuration = socket->sslConfiguration();
    // Replaces the default list of authorities instead of adding to it. The configuration is a
    // copy, so the change takes effect only through setSslConfiguration(), before a connection
    // starts.
    configuration.setCaCertificates(trusted);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket->setSslConfiguration(configuration);
    // Set before any handshake, and the only error ever ignored.
    if (!authority.isNull())
        socket->ignoreSslErrors({QSslError(QSslError::SelfSignedCertificate, authority)});
}

void SSLConnection::send(ClientMessage* message)
{
    // Ownership is taken before any check, so the early returns delete the message as well.
    std::unique_ptr<ClientMessage> owned(message);
    if (!owned)
        return;
    if (!isEnabled()) {
        qCDebug(lcWorkflows) << "SSLConnection::send" << "no service host set: message dropped";
        return;
    }
    if (isConnected)
        retryTimer->stop();
    else
        connectToService();
    queue.push_back(std::move(owned));
    flush();
}

// Runs on each timer tick. Once a TCP connection has stopped the timer nothing starts it again, so
// later links are opened by send() alone.
void SSLConnection::tryConnect()
{
    if (isConnected) {
        retryTimer->stop();
        return;
    }
    connectToService();
}

void SSLConnection::connectToService()
{
    // Covers host lookup, connecting, an open link and closing. A message sent meanwhile simply
    // stays in the queue.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        return; // an attempt is running: leave it alone
    // The host name given here is also the name that the peer's certificate is checked against.
    socket->connectToHostEncrypted(hostName, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void SSLConnection::encrypted()
{
    qCDebug(lcWorkflows) << "encrypted()";
    isEncrypted = true;
    // The flag has to be set first, as flush() tests it. Flushing before the signal puts the
    // backlog ahead of anything a receiver sends in response.
    flush();
    Q_EMIT signal_connected();
}

void SSLConnection::connected()
{
    qCDebug(lcWorkflows) << "connected()";
    isConnected = true;
    retryTimer->stop();
}

// Emits no signal of its own: signal_disconnected comes from error(), where Qt also reports a
// close by the peer.
void SSLConnection::disconnected()
{
    qCDebug(lcWorkflows) << "disconnected()";
    resetLink();
}

// Failed attempts end here too, so signal_disconnected can arrive repeatedly without a
// signal_connected before it.
void SSLConnection::error(QAbstractSocket::SocketError error_type)
{
    qCDebug(lcWorkflows) << "SSLConnection::error" << error_type << socket->errorString();
    resetLink();
    Q_EMIT signal_disconnected();
}

void SSLConnection::resetLink()
{
    isConnected = false;
    isEncrypted = false;
    // A half frame of this link must never be completed by bytes of the next one.
    frames.clear();
}

void SSLConnection::flush()
{
    if (!isConnected || !isEncrypted)
        return; // the queue waits for the next handshake
    while (!queue.empty()) {
        std::unique_ptr<ClientMessage> message = std::move(queue.front());
        queue.pop_front();
        qCDebug(lcWorkflows) << "Write Message to Main server\n";
        const QByteArray frame = frameOf(*message);
        // The message is not put back: at the head of the queue it would fail at each flush and
        // block those behind it.
        if (frame.isEmpty()) {
            qCDebug(lcWorkflows) << "SSLConnection::flush" << "message cannot be serialised: dropped";
            continue;
        }
        qCDebug(lcWorkflows) << "SSLConnection::flush" << "frame length" << frame.size();
        // write() may accept only part of the frame, so the loop goes on from the first byte not
        // yet taken.
        qint64 written = 0;
        while (written < frame.size()) {
            const qint64 accepted = socket->write(frame.constData() + written, frame.size() - written);
            if (accepted <= 0) {
                // The link is gone although no signal said so: drop it; the whole frame goes
                // again on the next link, before everything queued after it.
                qCDebug(lcWorkflows) << "SSLConnection::flush" << "write failed:" << socket->errorString();
                // Put back before abort(), which can emit disconnected() at once. Resending the
                // whole frame is right because the next link is a new stream, in which the part
                // already written does not count.
                queue.push_front(std::move(message));
                socket->abort();
                resetLink();
                return;
            }
            written += accepted;
            qCDebug(lcWorkflows) << "bytes written:" << written;
        }
    }
}

void SSLConnection::readyRead()
{
    // Receivers may run a nested event loop, in which the socket does not announce new bytes
    // again: read on until it has none left.
    while (socket->bytesAvailable() > 0) {
        const qint64 before = frames.expectedLength();
        // What has arrived may be part of a frame or several frames; the reader keeps the
        // remainder until more bytes come.
        frames.readFrom(socket);
        if (frames.expectedLength() != before)
            qCDebug(lcWorkflows) << "decode varint2 " << frames.expectedLength();
        qCDebug(lcWorkflows) << "Socket Byte size " << frames.buffered();
        deliver();
    }
}

void SSLConnection::deliver()
{
    for (;;) {
        ServerMessage message;
        switch (frames.next(&message)) {
        case FrameReader::Step::Waiting:
            return;
        case FrameReader::Step::Message:
            // Receivers get a reference to a local object that is gone after this pass, so they
            // must copy what they want to keep.
            Q_EMIT signal_message(message);
            break;
        case FrameReader::Step::Dropped:
            // The loop goes on here because the bad frame's length was known, so the next frame's
            // start is still known.
            qCDebug(lcWorkflows) << "SSLConnection::deliver" << "a frame that is no ServerMessage was dropped";
            break;
        case FrameReader::Step::Broken:
            qCDebug(lcWorkflows) << "SSLConnection::deliver"
                                 << "size prefix too long or message too large: the link is dropped";
            // Without a usable length the next frame's start cannot be found, so the stream is
            // given up. The aborted socket has no bytes left, which also ends the loop in
            // readyRead().
            socket->abort();
            resetLink();
            return;
        }
    }
}
