/*
 * Streams a program's lines to a simulated controller through a serial port and collects one
 * answer for each. The file variant splits the text for the list variant, which drops blank lines
 * and puts the unlock command in front of the Streamer's queue. Inside the event loop of run(),
 * sending starts when the simulator sees the client, and goes on as answers free room in the
 * controller's buffer. Answers are matched to lines by order alone, so the lists of lines, numbers
 * and replies must stay aligned for verdict().
 */
#include "tests/support/ProgramStream.h"

#include "tests/support/GrblSimulator.h"

#include <QEventLoop>
#include <QFile>
#include <QQueue>
#include <QSerialPort>
#include <QTimer>

#include <utility>

namespace GrblSim {

namespace {

// The first line unlocks the controller, which starts in alarm with homing enabled ($22=1).
const QByteArray Unlock = QByteArrayLiteral("$X");

// Only these replies free buffer space; a line such as "ALARM:1" or a feedback message answers
// nothing.
bool isCompletion(const QByteArray& reply)
{
    return reply == "ok" || reply.startsWith("error:");
}

// The client end: sends while the receive buffer has room, takes one completion per line.
class Streamer
{
public:
    Streamer(GrblSimulator& sim, QList<QByteArray> queue) : sim(sim), queue(std::move(queue)) {}

    // Runs the event loop, which the simulator shares, until every line is answered, an alarm
    // comes or the time is up.
    QString run(int timeoutMs)
    {
        if (!sim.startPty())
            return QStringLiteral("the simulator's pseudo-terminal did not open");
        port.setPortName(sim.ptyPath());
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Started before the port opens, so the time spent opening counts towards the limit.
        deadline.start(timeoutMs);
        // The simulator reads only from a client it has seen open the device.
        QObject::connect(&sim, &GrblSimulator::clientConnected, &loop, [this] { sendMore(); });
        QObject::connect(&port, &QSerialPort::readyRead, &loop, [this, &loop] {
            take(port.readAll());
            if (finished())
                loop.quit();
            else
                sendMore();
        });
        if (!port.open(QIODevice::ReadWrite))
            return QStringLiteral("the pseudo-terminal %1 did not open: %2").arg(sim.ptyPath(), port.errorString());
        loop.exec();
        // Checked before the count, because an alarm ends the loop with lines unanswered and would
        // otherwise be reported as a timeout.
        if (!alarm.isEmpty())
            return QStringLiteral("the controller raised %1").arg(QString::fromLatin1(alarm));
        // Both numbers include the unlock line: a program of 10 lines is reported as "of 11".
        if (replies.size() < queue.size()) {
            return QStringLiteral("%1 of %2 lines answered within %3 ms")
                .arg(replies.size())
                .arg(queue.size())
                .arg(timeoutMs);
        }
        if (sim.receivedLines() != queue)
            return QStringLiteral("the controller received other lines than were sent");
        if (sim.overflowed())
            return QStringLiteral("the controller's receive buffer overflowed");
        if (sim.state() != QLatin1String("Idle"))
            return QStringLiteral("the controller ended in state ") + sim.state();
        return QString();
    }

    QList<QByteArray> replies;

private:
    // The replies cannot outnumber the queue, since take() adds one only while a sent line is
    // held.
    bool finished() const { return replies.size() == queue.size() || !alarm.isEmpty(); }

    void sendMore()
    {
        while (next < queue.size()) {
            // The line end takes room too. With 120 of 128 bytes outstanding, a line of 7
            // characters still goes, while one of 8 waits for an answer.
            const int bytes = queue.at(next).size() + 1;
            // A line longer than the buffer goes alone; the controller's overflow record tells.
            if (outstanding > 0 && outstanding + bytes > GrblSimulator::BufferSize)
                return;
            port.write(queue.at(next) + '\n');
            held.enqueue(bytes);
            outstanding += bytes;
            ++next;
        }
    }

    void take(const QByteArray& bytes)
    {
        unfinished += bytes;
        // A read may end in the middle of a reply: from "ok\r\nerr" one reply is taken and "err"
        // stays until the rest arrives.
        for (int end; (end = unfinished.indexOf("\r\n")) >= 0; unfinished.remove(0, end + 2)) {
            const QByteArray reply = unfinished.left(end);
            if (reply.startsWith("ALARM:") && alarm.isEmpty())
                alarm = reply;
            // With no line held, a completion belongs to nothing that was sent, and there would be
            // no entry to dequeue.
            if (!isCompletion(reply) || held.isEmpty())
                continue;
            outstanding -= held.dequeue();
            replies.append(reply);
        }
    }

    GrblSimulator& sim;
    const QList<QByteArray> queue;
    QSerialPort port;
    QByteArray unfinished;
    QQueue<int> held; // bytes of the lines sent and not yet answered, oldest first
    int outstanding = 0;
    int next = 0;
    QByteArray alarm;
};

} // namespace

QString ProgramRun::verdict() const
{
    QStringList problems;
    if (!failure.isEmpty())
        problems << failure;
    for (int i = 0; i < replies.size(); ++i) {
        if (replies.at(i) != "ok") {
            // The last two texts are put in by one call, so a "%3" within a program line is not
            // mistaken for a placeholder.
            problems << QStringLiteral("line %1 '%2': %3")
                            .arg(lineNumbers.at(i))
                            .arg(QString::fromUtf8(lines.at(i)), QString::fromLatin1(replies.at(i)));
        }
    }
    return problems.join(QLatin1Char('\n'));
}

ProgramRun streamProgram(const QStringList& program, int timeoutMs)
{
    ProgramRun run;
    for (int i = 0; i < program.size(); ++i) {
        QByteArray line = program.at(i).toUtf8();
        while (line.endsWith('\r') || line.endsWith('\n'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        run.lines.append(line);
        // Skipped lines still count: "G21", "", "G0 X1" get the numbers 1 and 3.
        run.lineNumbers.append(i + 1);
    }
    // Declared before the streamer, which keeps a reference to it and so must be destroyed first.
    GrblSimulator sim;
    Streamer streamer(sim, QList<QByteArray>{Unlock} + run.lines);
    run.failure = streamer.run(timeoutMs);
    if (!streamer.replies.isEmpty() && streamer.replies.first() != "ok" && run.failure.isEmpty())
        run.failure = QStringLiteral("the unlock \"$X\" was answered ") + QString::fromLatin1(streamer.replies.first());
    // Drops the answer to the unlock, so that reply i belongs to line i; without any answers the
    // list stays empty.
    run.replies = streamer.replies.mid(1);
    return run;
}

ProgramRun streamProgramFile(const QString& path, int timeoutMs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ProgramRun run;
        run.failure = QStringLiteral("the program %1 cannot be read: %2").arg(path, file.errorString());
        return run;
    }
    return streamProgram(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')), timeoutMs);
}

} // namespace GrblSim
