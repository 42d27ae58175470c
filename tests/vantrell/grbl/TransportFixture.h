#pragma once

#include "tests/support/GrblSimulator.h"
#include "tests/support/PushedLine.h"
#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/SendSerialFastEthernet.h"
#include "vantrell/grbl/SenderSerialFast.h"

#include "vantrell/grbl/Speed.h"

#include <QDeadlineTimer>

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

// The two channels a transport streams over.
enum class Endpoint { Pty, WebSocket };
Q_DECLARE_METATYPE(Endpoint)

// The transport's counters as seen by the handlers of a completion (the completed line's
// bytes are not yet refunded).
struct Counters
{
    int freeBytes;
    int inFlight;
    int pending;
    bool operator==(const Counters& o) const
    {
        return freeBytes == o.freeBytes && inFlight == o.inFlight && pending == o.pending;
    }
};

inline char* toString(const Counters& c)
{
    return qstrdup(QByteArray("free " + QByteArray::number(c.freeBytes) + ", in flight "
                              + QByteArray::number(c.inFlight) + ", pending "
                              + QByteArray::number(c.pending)).constData());
}

// Runs the event loop until the condition holds; false after the timeout. Unlike
// QTest::qWaitFor, which sleeps 10 ms between its looks, it keeps the event loop running: the
// simulator shares it, and long streams would crawl.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

// One announced completion.
struct Completion
{
    QByteArray data;
    int error;
    QStringList response;
    QStringList rawResponse;
    Counters counters;
};

// A simulated controller and a transport connected to it over one endpoint. Records every
// informational line and every completion the transport announces.
class TransportFixture
{
public:
    explicit TransportFixture(Endpoint endpoint) : endpoint(endpoint) {}
    ~TransportFixture() { sender.reset(); }

    static void addEndpointColumn()
    {
        QTest::addColumn<Endpoint>("endpoint");
        QTest::newRow("pty") << Endpoint::Pty;
        QTest::newRow("websocket") << Endpoint::WebSocket;
    }

    // Starts the simulator's endpoint and connects a new transport to it; true once a line
    // pushed by the simulator has arrived through the transport.
    bool open()
    {
        if (endpoint == Endpoint::Pty) {
            if (!sim.startPty())
                return false;
            sender = std::make_unique<GRBL::SenderSerialFast>();
        } else {
            if (!sim.startWebSocket())
                return false;
            sender = std::make_unique<GRBL::SendSerialFastEthernet>();
        }
        QObject::connect(sender.get(), &GRBL::BaseSender::grblinfo,
                         [this](const QString& line) { info.append(line); });
        QObject::connect(sender.get(), &GRBL::BaseSender::messageComplete,
                         [this](QSharedPointer<GRBL::Message::GrblMessage>& m) {
                             completions.append({m->getData(), m->getError(), m->getResponse(),
                                                 m->getRawResponse(), counters()});
                         });
        return connectTransport();
    }

    // Points the transport at the simulator's current endpoint (a new machine record).
    bool connectTransport()
    {
        if (endpoint == Endpoint::Pty) {
            machine = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
        } else {
            MDNSEntry entry;
            entry.hostname = QStringLiteral("simulator");
            entry.address = QStringLiteral("127.0.0.1");
            entry.port = sim.webSocketPort();
            machine = QSharedPointer<GrblMaschine>::create(entry);
        }
        info.clear();
        QSignalSpy connected(&sim, &GrblSimulator::clientConnected);
        sender->setMachine(machine);
        // The simulator writes only to a client it has seen.
        if (!waitUntil([&] { return !connected.isEmpty(); }) || !waitForPushedLine())
            return false;
        // Opening raised no connection error (a pseudo-terminal refuses DTR, which is none).
        for (const QString& line : qAsConst(info)) {
            if (line.startsWith(QLatin1String("CONERROR:")))
                return false;
        }
        info.clear();
        sim.clearRecords();
        return true;
    }

    // Pushes a feedback line and waits until the transport has passed it on: everything the
    // simulator sent before it has then been handled.
    bool waitForPushedLine() { return GrblSim::pushUntilPassedOn(sim, info, markers); }

    Counters counters() const
    {
        return {sender->getFreeBytes(), sender->inFlightCount(), sender->pendingCount()};
    }

    Endpoint endpoint;
    GrblSimulator sim;
    QSharedPointer<GrblMaschine> machine;
    QStringList info;
    QList<Completion> completions;
    int markers = 0;
    std::unique_ptr<GRBL::BaseSender> sender;
};

// A queued line of exactly `size` bytes, line feed included (at least 12), made unique by `id`;
// the padding is a comment, which the controller drops before it checks the line length.
inline QSharedPointer<GRBL::Message::GrblMessage> lineOfSize(int size, int id)
{
    QByteArray text = "G0 X" + QByteArray::number(id) + " (";
    text += QByteArray(qMax(0, size - 2 - text.size()), 'p') + ")";
    auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(0);
    message->setData(text);
    return message;
}

inline QSharedPointer<GRBL::Message::GrblMessage> realTime(int command)
{
    return GRBL::Message::makeMessage<GRBL::Message::Speed>(command);
}
