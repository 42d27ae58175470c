// Streams short program lines from the serial transport to the simulated controller over a
// pseudo-terminal, handed to the transport as a job hands it a program (one line source whose
// messages are made as the lines go out and freed once answered), and prints, for instant replies, 1 ms reply latency and the 115200-baud wire
// rate: lines per second, bytes per second (at the wire rate also as a share of the wire's
// 11,520 B/s), the mean bytes in flight (the sender's count of the controller's buffer fill,
// taken as each reply arrives), the sender's CPU time per line and the simulator's peak fill.
//
// The simulator runs on a thread of its own, so the CPU time of the main thread (where the
// transport, its port and the event loop run) is the sender's own cost: making each line's
// message, the sending step, reading and routing replies, completions and the release of the
// messages.
//
// Usage: bench_streaming [lines]   (default 100000, 500 in the quick mode)

#include "bench/support/BenchSupport.h"
#include "tests/support/GrblSimulator.h"
#include "vantrell/grbl/LineSource.h"
#include "vantrell/grbl/SenderSerialFast.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

using GRBL::Message::GrblMessage;
using MessagePtr = QSharedPointer<GrblMessage>;

constexpr double wireBytesPerSecond = 11520.0;

struct Scenario
{
    const char* name;
    int latencyMs;
    bool wireRate;
};

struct Result
{
    double seconds = 0;
    qint64 bytes = 0;
    double meanInFlight = 0;
    double senderCpu = 0;
    double simulatorCpu = 0;
    int peak = 0;
    bool overflowed = false;
    int answered = 0;
};

// The simulator, built, driven and destroyed on its own thread.
class SimulatorThread
{
public:
    SimulatorThread()
    {
        thread.start();
        context.moveToThread(&thread);
        run([this] { sim = new GrblSimulator; });
    }
    ~SimulatorThread()
    {
        run([this] { delete sim; });
        thread.quit();
        thread.wait();
    }
    template<typename F> void run(F f)
    {
        QMetaObject::invokeMethod(&context, f, Qt::BlockingQueuedConnection);
    }
    GrblSimulator* sim = nullptr;

private:
    QThread thread;
    QObject context;
};

QList<QByteArray> programLines(int count)
{
    QList<QByteArray> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append("G1 X" + QByteArray::number(i % 97) + "." + QByteArray::number(i % 10) + " Y"
                     + QByteArray::number(i % 89) + "." + QByteArray::number(i % 7) + " F2000");
    return lines;
}

// The program's lines, each made a message when the transport is about to write it.
class ProgramSource : public GRBL::LineSource
{
public:
    explicit ProgramSource(QList<QByteArray> lines) : lines(std::move(lines)) {}
    MessagePtr next() override
    {
        if (made == lines.size())
            return {};
        MessagePtr message(new GrblMessage(GrblMessage::Queued));
        message->setData(lines.at(made++));
        return message;
    }
    GRBL::LineSourcePtr copy() const override { return GRBL::LineSourcePtr(new ProgramSource(*this)); }

private:
    QList<QByteArray> lines;
    int made = 0;
};

Result runScenario(const Scenario& scenario, int count)
{
    SimulatorThread simThread;
    GrblSimulator* sim = simThread.sim;
    QString path;
    bool started = false;
    simThread.run([&] {
        started = sim->startPty();
        path = sim->ptyPath();
        sim->setReplyLatency(scenario.latencyMs);
        sim->setWireRate(scenario.wireRate);
    });
    if (!started) {
        std::fprintf(stderr, "cannot start the simulator's pseudo-terminal\n");
        std::exit(1);
    }

    GRBL::SenderSerialFast sender;
    auto machine = QSharedPointer<GrblMaschine>::create(path);
    sender.setMachine(machine);

    Result r;
    QList<QByteArray> lines = programLines(count);
    for (const QByteArray& line : qAsConst(lines))
        r.bytes += line.size() + 1;
    GRBL::LineSourcePtr program(new ProgramSource(std::move(lines)));

    QEventLoop loop;
    int completed = 0;
    qint64 fillSum = 0;
    QObject::connect(&sender, &GRBL::BaseSender::messageComplete, [&](MessagePtr&) {
        // The completed line's bytes are still counted while its handlers run.
        fillSum += GRBL::BaseSender::BufferSize - sender.getFreeBytes();
        if (++completed == count)
            loop.quit();
    });
    QObject::connect(&sender, &GRBL::BaseSender::grblinfo, [&](const QString& line) {
        if (line.startsWith(QLatin1String("CONERROR:"))) {
            std::fprintf(stderr, "%s", qPrintable(line));
            loop.quit();
        }
    });

    double simCpu0 = 0;
    simThread.run([&] { simCpu0 = Bench::threadCpuMs() / 1e3; });
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = Bench::threadCpuMs() / 1e3;
    sender.writeLines(program);
    program.reset();
    loop.exec();
    // Anything released through the event loop is part of the sender's cost.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    r.senderCpu = Bench::threadCpuMs() / 1e3 - cpu0;
    r.seconds = double(wall.nsecsElapsed()) * 1e-9;
    simThread.run([&] {
        r.simulatorCpu = Bench::threadCpuMs() / 1e3 - simCpu0;
        r.peak = sim->peakOutstanding();
        r.overflowed = sim->overflowed();
        r.answered = sim->answeredLines();
    });
    if (completed != count || r.answered != count) {
        std::fprintf(stderr, "%s: only %d of %d lines completed\n", scenario.name, completed, count);
        std::exit(1);
    }
    r.meanInFlight = double(fillSum) / count;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : Bench::size(100000, 500);
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_streaming [lines]\n");
        return 2;
    }
    std::printf("bench_streaming: %d program lines over a pseudo-terminal, nproc %d\n", count,
                QThread::idealThreadCount());
    std::printf("%-14s %9s %9s %12s %10s %15s %12s %9s\n", "scenario", "lines/s", "bytes/s",
                "of wire max", "mean fill", "sender CPU/line", "sim CPU/line", "sim peak");
    const Scenario scenarios[] = {
        {"instant", 0, false},
        {"latency 1 ms", 1, false},
        {"wire 115200", 0, true},
    };
    for (const Scenario& s : scenarios) {
        const Result r = runScenario(s, count);
        const double bytesPerSecond = double(r.bytes) / r.seconds;
        const QByteArray ofWire = s.wireRate
            ? QByteArray::number(100.0 * bytesPerSecond / wireBytesPerSecond, 'f', 1) + " %"
            : QByteArray("-");
        std::printf("%-14s %9.0f %9.0f %12s %8.1f B %12.2f us %9.2f us %9d%s\n", s.name,
                    count / r.seconds, bytesPerSecond, ofWire.constData(), r.meanInFlight,
                    1e6 * r.senderCpu / count, 1e6 * r.simulatorCpu / count, r.peak,
                    r.overflowed ? " OVERFLOW" : "");
        std::fflush(stdout);
    }
    return 0;
}
