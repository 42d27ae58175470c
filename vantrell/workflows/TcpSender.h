#pragma once

#include "vantrell/workflows/TcpJob.h"

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QString>

class QTcpSocket;

// The legacy plain-TCP client of a conversion server (port 2223). It takes its jobs from a queue,
// one at a time in queue order: it connects, sends the job's request text, collects the server's
// answer until the server closes the connection, and hands the answer to the signal of the job's
// kind. The work page owns one and wires it to the PCB and 3D pages; the program queues no job,
// so the client stays idle. The server's address is the setting "legacy_server_host", which has
// no default: without it the client never connects.
//
// Connecting blocks the GUI thread: at most four attempts of up to one second each. When all
// fail, the alert says so and the job is dropped without an answer; the queue's next job waits
// until something connects again. While connecting, socket errors only reach the debug log; once
// connected, any error but the server's own close is shown in the alert.
class TcpSender : public QObject
{
    Q_OBJECT
public:
    // Which signal receives a job's answer. Any other kind is sent and its answer dropped.
    enum Kind { KindPcbTop = 0, KindPcbOutline = 1, KindPcbDrill = 2, KindPcbBottom = 3, KindStl = 4, KindDxf = 5 };
    static constexpr quint16 ServerPort = 2223;

    explicit TcpSender(QObject* parent = nullptr);
    ~TcpSender() override;

    // Appends a job; when no job is under way it starts at once.
    void queueJob(int kind, const QString& request);

Q_SIGNALS:
    void PcbOutlinefileRec(QString file_content);
    void STLfileRec(QString file_content);
    void PcbLayoutfileRec(QString file_content);
    void PcbDrillfileRec(QString file_content);
    void PcbLayoutBotfileRec(QString file_content);
    void DXFfileRec(QString file_content);

private Q_SLOTS:
    void connected();
    void disconnected();
    void bytesWritten(qint64 bytes);
    void readyRead();
    void error(QAbstractSocket::SocketError er);

private:
    // Opens a connection for the queue's first job; false when no attempt succeeded.
    bool connectToServer();
    // Whether the signal comes from the socket of the current attempt (earlier ones are over).
    bool fromCurrentSocket() const;
    // Hands the answer to the signal of the kind.
    void deliver(int kind, const QString& answer);

    // The socket of the current attempt; each attempt makes a new one, a child of the client.
    QTcpSocket* socket = nullptr;
    QByteArray receiveBuffer;
    // The first job is the current one.
    QList<TcpJob> jobs;
    // Failed attempts of the current job.
    int retries = 0;
    // An attempt is waiting for its connection.
    bool connecting = false;
    // The current job is connected and waits for its answer.
    bool inFlight = false;
};
