/*
 * Works through the job queue by way of the socket's signals. connectToServer() waits for a
 * connection, during which connected() writes the request; readyRead() gathers the answer, and
 * disconnected() removes the job, delivers the answer and starts the next. `connecting` and
 * `inFlight` together keep a second job from starting while one is under way.
 */
#include "vantrell/workflows/TcpSender.h"

#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <QTcpSocket>

namespace {

// How long one attempt waits for the connection, and how many attempts a job gets.
const int kTcpConnectWaitMs = 1000;
const int kTcpAttempts = 4;

} // namespace

TcpSender::TcpSender(QObject* parent) : QObject(parent) {}

TcpSender::~TcpSender() = default;

void TcpSender::queueJob(int kind, const QString& request)
{
    jobs.append(TcpJob(kind, request));
    // While a job is under way the new one only joins the queue; disconnected() moves on to it
    // after the current answer.
    if (!inFlight && !connecting)
        connectToServer();
}

bool TcpSender::connectToServer()
{
    if (jobs.isEmpty())
        return false;
    const QString host = VantrellSettings::legacyServerHost();
    // Without an address the job stays in the queue, unlike one whose attempts all fail.
    if (host.isEmpty()) {
        qCDebug(lcWorkflows) << "TcpSender::connectToServer" << "no server address: nothing is sent";
        return false;
    }
    receiveBuffer.clear();
    connecting = true;
    for (retries = 0; retries < kTcpAttempts; ++retries) {
        socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::connected, this, &TcpSender::connected);
        connect(socket, &QTcpSocket::disconnected, this, &TcpSender::disconnected);
        connect(socket, &QTcpSocket::readyRead, this, &TcpSender::readyRead);
        connect(socket, &QTcpSocket::bytesWritten, this, &TcpSender::bytesWritten);
        connect(socket, &QTcpSocket::errorOccurred, this, &TcpSender::error);
        socket->connectToHost(host, ServerPort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
        // connected() runs inside the wait and sends the request.
        if (socket->waitForConnected(kTcpConnectWaitMs)) {
            connecting = false;
            retries = 0;
            return true;
        }
        qCDebug(lcWorkflows) << "TcpSender::connectToServer" << socket->errorString();
        // The failed socket stays quiet from here on.
        socket->disconnect(this);
    }
    connecting = false;
    retries = 0;
    InfoDialog::instance()->showInfo(tr("Network error\nKein Internet oder Server offline\n"));
    jobs.removeFirst();
    return false;
}

// sender() is set only while a slot runs for a signal, so this has meaning only when called from
// the socket's slots.
bool TcpSender::fromCurrentSocket() const
{
    return sender() == socket;
}

void TcpSender::connected()
{
    if (!fromCurrentSocket() || jobs.isEmpty())
        return;
    // From here on a close by the server counts as the end of the answer; disconnected() ignores
    // one that comes earlier.
    inFlight = true;
    socket->write(jobs.first().getRequest().toUtf8());
}

void TcpSender::readyRead()
{
    if (!fromCurrentSocket())
        return;
    receiveBuffer.append(socket->readAll());
}

void TcpSender::disconnected()
{
    if (!fromCurrentSocket() || !inFlight)
        return;
    // Bytes that arrived with the close have not been read yet.
    receiveBuffer.append(socket->readAll());
    // The job's state is cleared before deliver(), because a receiver may call queueJob() from the
    // signal and start the next job right there.
    inFlight = false;
    const TcpJob job = jobs.takeFirst();
    // Decoded whole: a letter of several bytes may be split between two reads.
    const QString answer = QString::fromUtf8(receiveBuffer);
    receiveBuffer.clear();
    deliver(job.getKind(), answer);
    // Checked again after deliver(): if B was waiting and the receiver queued C, queueJob() has
    // already started B, and a second connection would replace its socket.
    if (!jobs.isEmpty() && !inFlight && !connecting)
        connectToServer();
}

void TcpSender::deliver(int kind, const QString& answer)
{
    switch (kind) {
    case KindPcbTop:
        Q_EMIT PcbLayoutfileRec(answer);
        break;
    case KindPcbOutline:
        Q_EMIT PcbOutlinefileRec(answer);
        break;
    case KindPcbDrill:
        Q_EMIT PcbDrillfileRec(answer);
        break;
    case KindPcbBottom:
        Q_EMIT PcbLayoutBotfileRec(answer);
        break;
    case KindStl:
        Q_EMIT STLfileRec(answer);
        break;
    case KindDxf:
        Q_EMIT DXFfileRec(answer);
        break;
    default:
        qCDebug(lcWorkflows) << "TcpSender::disconnected" << "answer of kind" << kind << "dropped";
        break;
    }
}

void TcpSender::error(QAbstractSocket::SocketError er)
{
    qCDebug(lcWorkflows) << "TcpSender::error" << er;
    // The server's close is the normal end of an answer and belongs to disconnected(); failed
    // attempts are reported once by connectToServer(), after the last one.
    if (connecting || !fromCurrentSocket() || er == QAbstractSocket::RemoteHostClosedError)
        return;
    InfoDialog::instance()->showInfo(socket->errorString());
}

void TcpSender::bytesWritten(qint64 bytes)
{
    qCDebug(lcWorkflows) << "TcpSender::bytesWritten" << bytes;
}
