// The simulated controller, driven as a client would drive it: over its pseudo-terminal opened
// as a serial port, and over its WebSocket.
#include "tests/support/GrblSimulator.h"
#include "tests/support/TimeFactor.h"
#include "tests/support/WireQueue.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QWebSocket>

namespace {

constexpr int Timeout = 20000;

enum class Endpoint { Pty, WebSocket };

QByteArray banner()
{
    return QByteArrayLiteral("Grbl 1.1h ['$' for help]");
}

// A client of the simulator on one endpoint. Collects the controller's lines (without
// "\r\n") and, on the WebSocket, the frames as they came.
class Client
{
public:
    Client(GrblSimulator& sim, Endpoint endpoint) : sim(sim), endpoint(endpoint)
    {
        QObject::connect(&serial, &QSerialPort::readyRead, [this] { take(serial.readAll()); });
        QObject::connect(&serial, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            failed = failed || error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
        });
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& frame) {
            binaryFrames.append(frame);
            take(frame);
        });
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { textFrames.append(text); });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { failed = true; });
    }

    // Starts the simulator's endpoint and connects to it.
    bool open()
    {
        if (endpoint == Endpoint::Pty) {
            if (!sim.startPty())
                return false;
            serial.setPortName(sim.ptyPath());
            return serial.open(QIODevice::ReadWrite);
        }
        if (!sim.startWebSocket())
            return false;
        QSignalSpy connected(&socket, &QWebSocket::connected);
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(sim.webSocketPort())));
        return connected.wait(Timeout);
    }

    void send(const QByteArray& bytes)
    {
        if (endpoint == Endpoint::Pty)
            serial.write(bytes);
        else
            socket.sendBinaryMessage(bytes);
    }

    void sendText(const QString& text) { socket.sendTextMessage(text); }

    bool waitForLines(int count)
    {
        return QTest::qWaitFor([&] { return lines.size() >= count; }, Timeout);
    }

    QList<QByteArray> lines;
    QList<QByteArray> binaryFrames;
    QStringList textFrames;
    bool failed = false; // the channel reported an error or was closed

private:
    void take(const QByteArray& bytes)
    {
        unfinished += bytes;
        for (int end; (end = unfinished.indexOf("\r\n")) >= 0; unfinished.remove(0, end + 2))
            lines.append(unfinished.left(end));
    }

    GrblSimulator& sim;
    Endpoint endpoint;
    QSerialPort serial;
    QWebSocket socket;
    QByteArray unfinished;
};

int byteCount(const QByteArrayList& lines)
{
    int n = 0;
    for (const QByteArray& line : lines)
        n += line.size() + 1;
    return n;
}

QByteArray joinedLines(const QByteArrayList& lines)
{
    return lines.join('\n') + '\n';
}

// Sends the input and waits for `count` lines, then asks for a status report and waits for it:
// nothing else came before it.
bool answeredThenReport(Client& client, const QByteArray& input, int count)
{
    client.send(input);
    if (!client.waitForLines(count))
        return false;
    client.send("?");
    return client.waitForLines(count + 1);
}

// The machine X of a status report "<State|MPos:x,y,z|…>".
double reportedX(const QByteArray& report)
{
    const int start = report.indexOf("MPos:") + 5;
    return report.mid(start, report.indexOf(',', start) - start).toDouble();
}

} // namespace

Q_DECLARE_METATYPE(Endpoint)

class TestGrblSimulator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersInOrder_data();
    void answersInOrder();
    void realTimeBytesOutOfBand_data() { endpoints(); }
    void realTimeBytesOutOfBand();
    void overridesMergeWithinAPass();
    void freshEepromBeforeBanner();
    void overflowOnByte129_data() { endpoints(); }
    void overflowOnByte129();
    void softReset_data();
    void softReset();
    void resetsKeepStoredSystems_data();
    void resetsKeepStoredSystems();
    void firmwareBehaviour_data();
    void firmwareBehaviour();
    void dwellWaitsForMotion();
    void frameLineWaitsForMotion_data();
    void frameLineWaitsForMotion();
    void startupLinesRunWhenUnlocked_data();
    void startupLinesRunWhenUnlocked();
    void failingStartupLineEchoesItsError();
    void softLimitStopsAfterTheLastReport();
    void limitsHaltUntilReset_data();
    void limitsHaltUntilReset();
    void silentLinkCarriesNothing();
    void fullPlannerStopsReading();
    void holdDoorAndJogCancel();
    void homingTakesOnlyTheReset();
    void framesSplitLines();
    void fluidNCPushesReports();
    void closeLinkFailsClient_data() { endpoints(); }
    void closeLinkFailsClient();
    void fluidNCCommands_data();
    void fluidNCCommands();
    void kitBoardRepliesScripted();
    void errorOnCommand();
    void wireCarriesEachLine_data();
    void wireCarriesEachLine();

private:
    static void endpoints();
};

void TestGrblSimulator::endpoints()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::newRow("pty") << Endpoint::Pty;
    QTest::newRow("websocket") << Endpoint::WebSocket;
}

void TestGrblSimulator::answersInOrder_data()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<int>("latency");
    QTest::addColumn<bool>("wireRate");
    QTest::newRow("pty") << Endpoint::Pty << 0 << false;
    QTest::newRow("websocket") << Endpoint::WebSocket << 0 << false;
    QTest::newRow("pty, latency") << Endpoint::Pty << 5 << false;
    QTest::newRow("websocket, latency") << Endpoint::WebSocket << 5 << false;
    QTest::newRow("pty, wire rate") << Endpoint::Pty << 0 << true;
    QTest::newRow("websocket, wire rate") << Endpoint::WebSocket << 0 << true;
}

// Lines sent together are answered once each, in order, with the lines that belong to them
// in front of their answers.
void TestGrblSimulator::answersInOrder()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(int, latency);
    QFETCH(bool, wireRate);
    GrblSimulator sim;
    sim.setReplyLatency(latency);
    sim.setWireRate(wireRate);
    Client client(sim, endpoint);
    QVERIFY(client.open());

    const QByteArrayList first{"G21", "$G", "W5", "M6", "g91 g1 x-1 (cut) f100", "G1 X-1 ; on", "$G",
                               "(VRX:Version)", ""};
    const QByteArrayList second{"G4P0" + QByteArray(80, '0'), "G0 X-5 (" + QByteArray(80, 'c') + ')'};
    const QByteArrayList expected{"ok",
                                  "[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]",
                                  "ok",
                                  "error:20",
                                  "error:20",
                                  "ok",
                                  "ok",
                                  "[GC:G1 G54 G17 G21 G91 G94 M5 M9 T0 F100 S0]",
                                  "ok",
                                  "(VRX:Version|3)",
                                  "ok",
                                  "ok",
                                  "error:11", // longer than 80 characters once read
                                  "ok"};      // comments do not count
    QVERIFY(byteCount(first) <= GrblSimulator::BufferSize);
    client.send(joinedLines(first));
    QVERIFY(client.waitForLines(12));
    // Answers held back by the latency keep their lines' bytes in the buffer.
    if (latency > 0)
        QCOMPARE(sim.peakOutstanding(), byteCount(first));
    for (const QByteArray& line : second) {
        const int before = client.lines.size();
        client.send(line + '\n');
        QVERIFY(client.waitForLines(before + 1));
    }
    QCOMPARE(client.lines, expected);
    QCOMPARE(sim.receivedLines(), first + second);
    QCOMPARE(sim.answeredLines(), first.size() + second.size());
    QVERIFY(!sim.overflowed());
    QCOMPARE(sim.outstandingBytes(), 0);
}

// '?' in the middle of a line is taken out at once and answered ahead of the line; real-time
// bytes are never counted in the buffer.
void TestGrblSimulator::realTimeBytesOutOfBand()
{
    QFETCH(Endpoint, endpoint);
    GrblSimulator sim;
    sim.setReplyLatency(2000);
    Client client(sim, endpoint);
    QVERIFY(client.open());

    client.send("G0 X-" + QByteArray("?") + "2\n!\x91");
    QVERIFY(client.waitForLines(1));
    QCOMPARE(client.lines.first(), QByteArray("<Idle|MPos:0.000,0.000,0.000|FS:0,0|WCO:0.000,0.000,0.000>"));
    QTRY_COMPARE_WITH_TIMEOUT(sim.receivedRealtime(), QByteArray("?!\x91"), Timeout);
    QCOMPARE(sim.outstandingBytes(), 7);
    QCOMPARE(sim.receivedLines(), QByteArrayList{"G0 X-2"});
    QCOMPARE(sim.events(), (QByteArrayList{"?", "G0 X-2\n", "!", "\x91"}));
    QCOMPARE(sim.state(), QStringLiteral("Hold:0"));

    client.send("~?");
    QVERIFY(client.waitForLines(3));
    // The report comes at once (overrides changed: "Ov:"), the ok after the latency.
    QCOMPARE(client.lines.mid(1),
             (QByteArrayList{"<Idle|MPos:-2.000,0.000,0.000|FS:0,0|Ov:110,100,100>", "ok"}));
    QCOMPARE(sim.outstandingBytes(), 0);
    QCOMPARE(sim.answeredLines(), 1);
}

// Override commands are flags applied once per pass of the firmware's main loop: the same one
// twice in a pass counts once, after the status report of that pass.
void TestGrblSimulator::overridesMergeWithinAPass()
{
    GrblSimulator sim;
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    client.send("\x91\x91\x9A?");
    QVERIFY(client.waitForLines(1));
    QCOMPARE(client.lines.at(0), QByteArray("<Idle|MPos:0.000,0.000,0.000|FS:0,0|WCO:0.000,0.000,0.000>"));
    client.send("?");
    QVERIFY(client.waitForLines(2));
    QCOMPARE(client.lines.at(1), QByteArray("<Idle|MPos:0.000,0.000,0.000|FS:0,0|Ov:110,100,110>"));
    // In separate passes each counts.
    client.send("\x91?");
    QVERIFY(client.waitForLines(3));
    client.send("\x91?");
    QVERIFY(client.waitForLines(4));
    client.send("?");
    QVERIFY(client.waitForLines(5));
    QCOMPARE(client.lines.at(4), QByteArray("<Idle|MPos:0.000,0.000,0.000|FS:0,0|Ov:130,100,110>"));
}

// A board with a fresh EEPROM reports the failed settings read and lists the restored settings
// before its banner.
void TestGrblSimulator::freshEepromBeforeBanner()
{
    GrblSimulator sim;
    sim.setFreshEeprom(true);
    sim.setBannerOnConnect(true);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());
    QVERIFY(client.waitForLines(38));
    QCOMPARE(client.lines.mid(0, 3), (QByteArrayList{"error:7", "$0=10", "$1=25"}));
    QCOMPARE(client.lines.mid(33), (QByteArrayList{"$131=300.000", "$132=80.000", "", banner(),
                                                   "[MSG:'$H'|'$X' to unlock]"}));
    QCOMPARE(sim.answeredLines(), 0);
}

// 128 unanswered bytes fit; the 129th is dropped and recorded as an overflow. Real-time
// bytes still pass.
void TestGrblSimulator::overflowOnByte129()
{
    QFETCH(Endpoint, endpoint);
    GrblSimulator sim;
    sim.setReplyLatency(60000);
    Client client(sim, endpoint);
    QVERIFY(client.open());

    const QByteArray full = "G0 X-1 (" + QByteArray(118, 'p') + ")\n";
    QCOMPARE(full.size(), GrblSimulator::BufferSize);
    client.send(full + '?');
    QVERIFY(client.waitForLines(1));
    QCOMPARE(sim.outstandingBytes(), GrblSimulator::BufferSize);
    QCOMPARE(sim.peakOutstanding(), GrblSimulator::BufferSize);
    QVERIFY(!sim.overflowed());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("receive buffer overflow")));
    client.send("G");
    QTRY_VERIFY_WITH_TIMEOUT(sim.overflowed(), Timeout);
    QCOMPARE(sim.peakOutstanding(), GrblSimulator::BufferSize);
    QCOMPARE(sim.events(), (QByteArrayList{full, "?"}));
}

void TestGrblSimulator::softReset_data()
{
    QTest::addColumn<bool>("moving");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("fluidNC");
    QTest::addColumn<int>("silentResets");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<QString>("state");
    QTest::newRow("idle") << false << false << false << 0 << QByteArrayList{"", banner()} << "Idle";
    QTest::newRow("idle FluidNC") << false << false << true << 0
                                  << QByteArrayList{"", "Grbl 3.7 [FluidNC v3.7.8 (wifi) '$' for help]"} << "Idle";
    // The dwell waiting for the motion is answered first.
    QTest::newRow("moving") << true << false << false << 0
                            << QByteArrayList{"ok", "ALARM:3", "", banner(), "[MSG:'$H'|'$X' to unlock]"}
                            << "Alarm";
    QTest::newRow("stopped by a feed hold") << true << true << false << 0
                                            << QByteArrayList{"ok", "", banner()} << "Idle";
    QTest::newRow("silent") << false << false << false << 1 << QByteArrayList{} << "Idle";
}

// The reset drops the receive buffer and the queued motion without answers, but a dwell waiting
// for the motion is answered; moving, it raises ALARM:3 and the machine stays locked until "$X".
void TestGrblSimulator::softReset()
{
    QFETCH(bool, moving);
    QFETCH(bool, held);
    QFETCH(bool, fluidNC);
    QFETCH(int, silentResets);
    QFETCH(QByteArrayList, expected);
    QFETCH(QString, state);
    GrblSimulator sim;
    sim.setFluidNC(fluidNC);
    sim.setSilentResets(silentResets);
    sim.setMotionTimeScale(moving ? 1.0 : 0.0);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    // A minute of motion, a dwell waiting for it and a line waiting behind the dwell.
    client.send("G1 X-10 F10\nG4 P0.01\nG0 X-1\n?");
    QVERIFY(client.waitForLines(moving ? 2 : 4));
    QCOMPARE(sim.answeredLines(), moving ? 1 : 3);
    if (held) {
        client.send("!");
        QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Hold:0"), Timeout);
    }
    client.lines.clear();

    client.send("\x18?");
    QVERIFY(client.waitForLines(expected.size() + 1));
    QCOMPARE(client.lines.mid(0, expected.size()), expected);
    QVERIFY(client.lines.last().startsWith('<' + state.toLatin1() + '|'));
    QCOMPARE(sim.state(), state);
    QCOMPARE(sim.outstandingBytes(), 0);

    // Locked: program lines fail until "$X"; the dropped lines never get an answer.
    client.lines.clear();
    client.send("G0 X-1\n$X\nG0 X-1\n");
    const QByteArrayList unlocked{"[MSG:Caution: Unlocked]", "ok", "ok"};
    const QByteArrayList after = state == QLatin1String("Alarm") ? QByteArrayList{"error:9"} + unlocked
                                                                 : QByteArrayList{"ok", "ok", "ok"};
    QVERIFY(client.waitForLines(after.size()));
    QCOMPARE(client.lines, after);
    QCOMPARE(sim.answeredLines(), (moving ? 2 : 3) + 3);
    QVERIFY(!sim.overflowed());
}

void TestGrblSimulator::resetsKeepStoredSystems_data()
{
    QTest::addColumn<QByteArray>("reset"); // written by the client; empty: the board restarts by itself
    QTest::addColumn<QByteArrayList>("greeting");
    QTest::addColumn<QByteArray>("g55");     // the stored G55 offset afterwards
    QTest::addColumn<QByteArray>("report");  // the first report afterwards
    const QByteArrayList restoring{"[MSG:Restoring defaults]", "ok", "", banner()};
    const QByteArray stored("-5.000,-4.000,-2.000");
    // The machine stays where it stood; the work offset is G54's, without G92 and tool length.
    const QByteArray kept("<Idle|MPos:-8.000,0.000,0.000|FS:0,0|WCO:0.000,0.000,0.000>");
    QTest::newRow("0x18") << QByteArray("\x18") << QByteArrayList{"", banner()} << stored << kept;
    QTest::newRow("$RST=$") << QByteArray("$RST=$\n") << restoring << stored << kept;
    QTest::newRow("$RST=#") << QByteArray("$RST=#\n") << restoring << QByteArray("0.000,0.000,0.000") << kept;
    // A power dip: the position is lost, and with homing enabled the board starts locked.
    QTest::newRow("restart by itself") << QByteArray() << QByteArrayList{"", banner(), "[MSG:'$H'|'$X' to unlock]"}
                                       << stored << QByteArray("<Alarm|MPos:0.000,0.000,0.000|FS:0,0|WCO:0.000,0.000,0.000>");
}

// Every reset clears the G92 offset and the tool length offset and selects G54 again; the stored
// systems stay (but after "$RST=#", which zeroes them). A line that arrived with the reset's own
// bytes, behind them, is lost unanswered.
void TestGrblSimulator::resetsKeepStoredSystems()
{
    QFETCH(QByteArray, reset);
    QFETCH(QByteArrayList, greeting);
    QFETCH(QByteArray, g55);
    QFETCH(QByteArray, report);
    GrblSimulator sim;
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());
    // G55 stored and active, a tool length offset, a G92 offset; the machine moved.
    client.send("G10 L2 P2 X-5 Y-4 Z-2\nG55\nG43.1 Z-3\nG92 X1\nG0 X-7\n$G\n");
    QVERIFY(client.waitForLines(7));
    QCOMPARE(client.lines.at(5), QByteArray("[GC:G0 G55 G17 G21 G90 G94 M5 M9 T0 F0 S0]"));
    QCOMPARE(GrblSim::formatAxes(sim.workOffset()), QByteArray("-1.000,-4.000,-5.000"));
    client.lines.clear();

    if (reset.isEmpty())
        sim.restartByItself();
    else
        client.send(reset + "G0 X-1\n");
    QVERIFY(client.waitForLines(greeting.size()));
    QCOMPARE(client.lines, greeting);
    client.lines.clear();
    QVERIFY(answeredThenReport(client, "$#\n$G\n", 14));
    QCOMPARE(client.lines.mid(0, 13),
             (QByteArrayList{"[G54:0.000,0.000,0.000]", "[G55:" + g55 + ']', "[G56:0.000,0.000,0.000]",
                             "[G57:0.000,0.000,0.000]", "[G58:0.000,0.000,0.000]", "[G59:0.000,0.000,0.000]",
                             "[G28:0.000,0.000,0.000]", "[G30:0.000,0.000,0.000]", "[G92:0.000,0.000,0.000]",
                             "[TLO:0.000]", "[PRB:0.000,0.000,0.000:0]", "ok",
                             "[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]"}));
    // The line behind the reset never ran: the machine stands where it stood.
    QCOMPARE(client.lines.mid(13), (QByteArrayList{"ok", report}));
    QVERIFY(!sim.overflowed());
}

void TestGrblSimulator::firmwareBehaviour_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("homingFails");
    QTest::addColumn<bool>("fluidNC");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<QByteArray>("report"); // the answer to a '?' sent afterwards
    const auto firstReport = [](const char* state, const char* position, const char* fs = "0,0") -> QByteArray {
        return QByteArray("<") + state + "|MPos:" + position + "|FS:" + fs + "|WCO:0.000,0.000,0.000>";
    };
    const char* origin = "0.000,0.000,0.000";

    QTest::newRow("move to the end of travel with soft limits")
        << QByteArray("$20=1\nG0 X-300 Y-300 Z-80\n") << false << false << QByteArrayList{"ok", "ok"}
        << firstReport("Idle", "-300.000,-300.000,-80.000");
    QTest::newRow("jog beyond travel with soft limits")
        << QByteArray("$20=1\n$J=G91X-10F1000\n$J=G91X20F1000\n$J=G53Z-81F100\n$J=X-1\n") << false << false
        << QByteArrayList{"ok", "ok", "error:15", "error:15", "error:22"}
        << firstReport("Idle", "-10.000,0.000,0.000");
    // Without soft limits the firmware knows no travel.
    QTest::newRow("jog without soft limits")
        << QByteArray("$J=G91X10F60000\n$J=G53Z-81F60000\n") << false << false << QByteArrayList{"ok", "ok"}
        << firstReport("Idle", "10.000,0.000,-81.000");
    QTest::newRow("jog only when idle")
        << QByteArray("M0\n$J=G91X-1F100\n~$J=G91X-1F100\n?") << false << false
        << QByteArrayList{"ok", "error:8", "ok", firstReport("Idle", "-1.000,0.000,0.000")}
        << QByteArray("<Idle|MPos:-1.000,0.000,0.000|FS:0,0|Ov:100,100,100>");
    QTest::newRow("probe touches, then starts touching")
        << QByteArray("G38.2 Z-50 F100\nG38.2 Z-50 F100\nG0 X-1\n$X\n") << false << false
        << QByteArrayList{"[PRB:0.000,0.000,-40.000:1]", "ok", "ALARM:4", "ok", "error:9",
                          "[MSG:Caution: Unlocked]", "ok"}
        << firstReport("Idle", "0.000,0.000,-40.000");
    QTest::newRow("probe misses")
        << QByteArray("G38.3 Z-10 F100\nG38.2 Z-20 F100\n") << false << false
        << QByteArrayList{"[PRB:0.000,0.000,-10.000:0]", "ok", "ALARM:5", "[PRB:0.000,0.000,-20.000:0]", "ok"}
        << firstReport("Alarm", "0.000,0.000,-20.000");
    // No status report while homing; afterwards the machine stands pulled off its switches.
    QTest::newRow("homing") << QByteArray("$H\n?") << false << false << QByteArrayList{"ok"}
                            << firstReport("Idle", "-1.000,-1.000,-1.000");
    QTest::newRow("homing disabled") << QByteArray("$22=0\n$H\n") << false << false
                                     << QByteArrayList{"ok", "error:5"} << firstReport("Idle", origin);
    // A failed homing answers its line, then the firmware resets: the next line is dropped.
    QTest::newRow("homing fails")
        << QByteArray("$H\nG0 X-1\n") << true << false
        << QByteArrayList{"ALARM:9", "ok", "", banner(), "[MSG:'$H'|'$X' to unlock]"} << firstReport("Alarm", origin);
    QTest::newRow("modal state")
        << QByteArray("G20 G91 G55 M3 S1000 M8 T2 F10\n$G\n") << false << false
        << QByteArrayList{"ok", "[GC:G0 G55 G17 G20 G91 G94 M3 M8 T2 F10.0 S1000]", "ok"}
        << firstReport("Idle", origin, "0,1000");
    QTest::newRow("program end")
        << QByteArray("G91 G1 X-1 F100 M3 S500\nM30\n$G\n") << false << false
        << QByteArrayList{"ok", "[MSG:Pgm End]", "ok", "[GC:G1 G54 G17 G21 G90 G94 M5 M9 T0 F100 S500]", "ok"}
        << firstReport("Idle", "-1.000,0.000,0.000");
    QTest::newRow("work offset")
        << QByteArray("G10 L20 P1 X5\nG0 X0\n?") << false << false
        << QByteArrayList{"ok", "ok", "<Idle|MPos:-5.000,0.000,0.000|FS:0,0|WCO:-5.000,0.000,0.000>"}
        << QByteArray("<Idle|MPos:-5.000,0.000,0.000|FS:0,0|Ov:100,100,100>");
    // Offsets are kept in single precision and printed with three decimals: a value read with
    // four comes back rounded, G92 computed from the stored G54 offset in floats.
    const QByteArray zeros("0.000,0.000,0.000");
    const QByteArrayList unusedParameters{"[G55:" + zeros + ']', "[G56:" + zeros + ']', "[G57:" + zeros + ']',
                                          "[G58:" + zeros + ']', "[G59:" + zeros + ']', "[G28:" + zeros + ']',
                                          "[G30:" + zeros + ']'};
    QTest::newRow("offsets in single precision")
        << QByteArray("G10 L2 P1 X-1234.5678 Y-50.3334\nG92 X-300.1236\n$#\n?") << false << false
        << QByteArrayList{"ok", "ok", "[G54:-1234.568,-50.333,0.000]"} + unusedParameters
               + QByteArrayList{"[G92:1534.691,0.000,0.000]", "[TLO:0.000]", "[PRB:" + zeros + ":0]", "ok",
                                "<Idle|MPos:0.000,0.000,0.000|FS:0,0|WCO:300.124,-50.333,0.000>"}
        << QByteArray("<Idle|MPos:0.000,0.000,0.000|FS:0,0|Ov:100,100,100>");
    // "$13=1": positions, offsets and the feed in inches, four decimals; the machine stands at
    // -5.9563 mm.
    const QByteArray inchZeros("0.0000,0.0000,0.0000");
    QByteArrayList inchParameters{"[G54:-1.2345,0.0000,0.0000]"};
    for (const char* name : {"G55", "G56", "G57", "G58", "G59", "G28", "G30", "G92"})
        inchParameters << QByteArray("[") + name + ':' + inchZeros + ']';
    QTest::newRow("reports in inches")
        << QByteArray("$13=1\nG20\nG10 L2 P1 X-1.2345\nG43.1 Z-0.1234\nG0 X1\n$#\n?") << false << false
        << QByteArrayList{"ok", "ok", "ok", "ok", "ok"} + inchParameters
               + QByteArrayList{"[TLO:-0.1234]", "[PRB:" + inchZeros + ":0]", "ok",
                                "<Idle|MPos:-0.2345,0.0000,0.0000|FS:0.0,0|WCO:-1.2345,0.0000,-0.1234>"}
        << QByteArray("<Idle|MPos:-0.2345,0.0000,0.0000|FS:0.0,0|Ov:100,100,100>");
    // A start-up line runs as it is stored (and is not stored when it fails); "$H" runs the stored
    // lines before its answer.
    QTest::newRow("start-up lines")
        << QByteArray("$N0=G5\n$N0=G20\n$G\n$22=1\n$H\n$N\n") << false << false
        << QByteArrayList{"error:20", "ok", "[GC:G0 G54 G17 G20 G90 G94 M5 M9 T0 F0.0 S0]", "ok", "ok", ">G20:ok",
                          "ok", "$N0=G20", "$N1=", "ok"}
        << firstReport("Idle", "-1.000,-1.000,-1.000");
    QTest::newRow("check mode")
        << QByteArray("$C\nG0 X-5\n$C\n?") << false << false
        << QByteArrayList{"[MSG:Enabled]", "ok", "ok", "[MSG:Disabled]", "ok", "", banner(), firstReport("Idle", origin)}
        << QByteArray("<Idle|MPos:0.000,0.000,0.000|FS:0,0|Ov:100,100,100>");
    QTest::newRow("errors")
        << QByteArray("G5\nG1 X-1\nG0 X1 X2\nG38.2 F10\n$99=1\n$100=abc\nX\n1\n") << false << false
        << QByteArrayList{"error:20", "error:22", "error:25", "error:26", "error:3", "error:2", "error:2", "error:1"}
        << firstReport("Idle", origin);
    // "\r" ends a line as "\n" does: "\r\n" is a line and an empty one.
    QTest::newRow("carriage return ends a line")
        << QByteArray("G91\r\nG0 X-1\r") << false << false << QByteArrayList{"ok", "ok", "ok"}
        << firstReport("Idle", "-1.000,0.000,0.000");
    QTest::newRow("kit board")
        << QByteArray("(VRX:Version)\n(VRX:R|00000)\n(VRX:P|00000)\n$MI\n") << false << false
        << QByteArrayList{"(VRX:Version|3)", "ok", "(VRX:R|1)", "ok", "(VRX:P|1)", "ok", "error:3"}
        << firstReport("Idle", origin);
    QTest::newRow("FluidNC")
        << QByteArray("(VRX:Version)\n$MI\n$I\nG0" + QByteArray(40, '0') + "X" + QByteArray(40, '0') + "\n")
        << false << true
        << QByteArrayList{"ok", "[MSG:INFO: X Axis Diag:0]", "[MSG:INFO: Y Axis Diag:0]", "[MSG:INFO: Z Axis Diag:0]",
                          "ok", "[VER:3.7 FluidNC v3.7.8:]", "[OPT:PHS]", "ok", "ok"}
        << firstReport("Idle", origin);
}

void TestGrblSimulator::firmwareBehaviour()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, homingFails);
    QFETCH(bool, fluidNC);
    QFETCH(QByteArrayList, expected);
    QFETCH(QByteArray, report);
    GrblSimulator sim;
    sim.setHomingSucceeds(!homingFails);
    sim.setFluidNC(fluidNC);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    QVERIFY(answeredThenReport(client, input, expected.size()));
    QCOMPARE(client.lines, expected + QByteArrayList{report});
    QVERIFY(!sim.overflowed());
}

// "G4" is answered only once the motion before it has finished.
void TestGrblSimulator::dwellWaitsForMotion()
{
    GrblSimulator sim;
    sim.setMotionTimeScale(1.0);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    // Ten millimetres at 300 mm/min: two seconds.
    client.send("G1 X-10 F300\nG4 P0.01\n?");
    QVERIFY(client.waitForLines(3));
    const QString stateAtDwellAnswer = sim.state();
    QCOMPARE(client.lines.at(0), QByteArray("ok"));
    QVERIFY2(client.lines.at(1).startsWith("<Run|"), client.lines.at(1).constData());
    QCOMPARE(client.lines.at(2), QByteArray("ok"));
    QCOMPARE(stateAtDwellAnswer, QStringLiteral("Idle"));
    client.send("?");
    QVERIFY(client.waitForLines(4));
    QVERIFY2(client.lines.at(3).startsWith("<Idle|MPos:-10.000,0.000,0.000|"), client.lines.at(3).constData());
}

void TestGrblSimulator::frameLineWaitsForMotion_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("offset");     // the WCO reported while the motion before it runs
    QTest::addColumn<QByteArray>("afterReset"); // the WCO after a reset before its answer
    QTest::addColumn<bool>("reset");
    for (const bool reset : {false, true}) {
        const char* how = reset ? "reset" : "answered";
        QTest::addRow("G55, %s", how) << QByteArray("G55") << QByteArray("-50.000,-40.000,-20.000")
                                       << QByteArray("0.000,0.000,0.000") << reset;
        QTest::addRow("G43.1, %s", how) << QByteArray("G43.1 Z-3") << QByteArray("0.000,0.000,-3.000")
                                         << QByteArray("0.000,0.000,0.000") << reset;
        // Taken where the parser stands: at the end of the move before it.
        QTest::addRow("G92, %s", how) << QByteArray("G92 X0") << QByteArray("-10.000,0.000,0.000")
                                       << QByteArray("0.000,0.000,0.000") << reset;
        // Stored at once: the reset keeps it.
        QTest::addRow("G10 L2, %s", how) << QByteArray("G10 L2 P1 X-5") << QByteArray("-5.000,0.000,0.000")
                                          << QByteArray("-5.000,0.000,0.000") << reset;
    }
}

// A line that changes the work frame enters the parser as soon as it is read: the reports show
// its offset while the motion before it still runs. It is answered once that motion has
// finished. A reset before then returns the parser to its start (G54, no G92, no tool length
// offset); a stored offset (G10) stays.
void TestGrblSimulator::frameLineWaitsForMotion()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, offset);
    QFETCH(bool, reset);
    GrblSimulator sim;
    sim.setMotionTimeScale(1.0);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());
    client.send("G10 L2 P2 X-50 Y-40 Z-20\n");
    QVERIFY(client.waitForLines(1));

    // Ten millimetres at 300 mm/min: two seconds.
    client.send("G1 X-10 F300\n" + line + "\n?");
    QVERIFY(client.waitForLines(3));
    QCOMPARE(client.lines.at(1), QByteArray("ok"));
    QVERIFY2(client.lines.at(2).startsWith("<Run|") && client.lines.at(2).endsWith("|WCO:" + offset + '>'),
             client.lines.at(2).constData());
    QCOMPARE(sim.answeredLines(), 2);
    client.lines.clear();
    if (!reset) {
        QVERIFY(client.waitForLines(1));
        const QString stateAtAnswer = sim.state();
        QCOMPARE(client.lines, QByteArrayList{"ok"});
        QCOMPARE(stateAtAnswer, QStringLiteral("Idle"));
        QCOMPARE(GrblSim::formatAxes(sim.workOffset()), offset);
        return;
    }
    client.send("\x18");
    QVERIFY(client.waitForLines(4));
    QCOMPARE(client.lines, (QByteArrayList{"ALARM:3", "", banner(), "[MSG:'$H'|'$X' to unlock]"}));
    QCOMPARE(sim.answeredLines(), 2);
    QFETCH(QByteArray, afterReset);
    QCOMPARE(GrblSim::formatAxes(sim.workOffset()), afterReset);
    QCOMPARE(sim.parserState(), QByteArray("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]"));
}

void TestGrblSimulator::startupLinesRunWhenUnlocked_data()
{
    QTest::addColumn<bool>("moving");              // the reset comes while the machine moves
    QTest::addColumn<QByteArrayList>("afterReset"); // what the controller says after the reset
    QTest::addColumn<QByteArrayList>("afterUnlock"); // and to "$X"
    QTest::addColumn<QByteArray>("modes");          // "$G" afterwards
    // Idle after the reset: the start-up lines run, each echoed.
    QTest::newRow("idle") << false << QByteArrayList{"", banner(), ">G20:ok", ">G55:ok"} << QByteArrayList{"ok"}
                          << QByteArray("[GC:G0 G55 G17 G20 G90 G94 M5 M9 T0 F0.0 S0]");
    // Locked after the reset: none runs, and "$X" runs none.
    QTest::newRow("alarm") << true
                           << QByteArrayList{"ALARM:3", "", banner(), "[MSG:'$H'|'$X' to unlock]"}
                           << QByteArrayList{"[MSG:Caution: Unlocked]", "ok"}
                           << QByteArray("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]");
}

// After a reset that leaves the controller unlocked it runs its start-up lines "$N0" and "$N1",
// echoing each as ">line:ok"; locked, it runs none.
void TestGrblSimulator::startupLinesRunWhenUnlocked()
{
    QFETCH(bool, moving);
    QFETCH(QByteArrayList, afterReset);
    QFETCH(QByteArrayList, afterUnlock);
    GrblSimulator sim;
    sim.setMotionTimeScale(1.0);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());
    client.send("$N0=G20\n$N1=G55\nG21 G54\n" + QByteArray(moving ? "G1 X-10 F300\n" : "G4 P0\n"));
    QVERIFY(client.waitForLines(4));
    client.lines.clear();
    client.send("\x18");
    QVERIFY(client.waitForLines(afterReset.size()));
    QCOMPARE(client.lines, afterReset);
    client.lines.clear();
    client.send("$X\n$G\n");
    QVERIFY(client.waitForLines(afterUnlock.size() + 2));
    QFETCH(QByteArray, modes);
    QCOMPARE(client.lines, (afterUnlock + QByteArrayList{modes, "ok"}));
}

// A start-up line the EEPROM holds that fails when it runs (written by another program, or by an
// older firmware) is echoed with its error after every reset that leaves the controller unlocked,
// and "$N" lists it as stored.
void TestGrblSimulator::failingStartupLineEchoesItsError()
{
    GrblSimulator sim;
    sim.setStartupLine(0, "G55X");
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());
    for (int reset = 0; reset < 2; ++reset) {
        client.lines.clear();
        client.send("\x18");
        QVERIFY(client.waitForLines(3));
        QCOMPARE(client.lines, (QByteArrayList{"", banner(), ">G55X:error:2"}));
    }
    client.lines.clear();
    client.send("$N\n");
    QVERIFY(client.waitForLines(3));
    QCOMPARE(client.lines, (QByteArrayList{"$N0=G55X", "$N1=", "ok"}));
}

// With soft limits on, a move beyond travel is never run: what is planned comes to a controlled
// stop, during which the machine runs on past the status report asked for then; then ALARM:2 and
// "Reset to continue". Until the reset nothing is answered, status queries included; the reset
// keeps the machine position and clears G92, and the machine stays locked until "$X".
void TestGrblSimulator::softLimitStopsAfterTheLastReport()
{
    GrblSimulator sim;
    sim.setSetting(20, 1);
    sim.setMotionTimeScale(1.0);
    sim.setHoldDeceleration(300);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    // Ten millimetres at 600 mm/min take a second; the line beyond travel comes right after.
    client.send("G92 X5\nG1 X-5 F600\nG0 X-400\n?");
    QVERIFY(client.waitForLines(5));
    QCOMPARE(client.lines.mid(0, 2), (QByteArrayList{"ok", "ok"}));
    const QByteArray duringStop = client.lines.at(2);
    QVERIFY2(duringStop.startsWith("<Hold:1|MPos:") && duringStop.endsWith("|FS:600,0|WCO:-5.000,0.000,0.000>"),
             duringStop.constData());
    QCOMPARE(client.lines.mid(3), (QByteArrayList{"ALARM:2", "[MSG:Reset to continue]"}));
    // 0.3 s at 10 mm/s after the stop began: about three millimetres past the report.
    const GrblSim::Axes stop = sim.machinePosition();
    QVERIFY2(stop[0] < reportedX(duringStop) - 1.0, qPrintable(QString::number(stop[0])));

    // The query and the line before the reset stay unanswered; the first report after it shows
    // where the machine stopped, without the G92 offset.
    client.lines.clear();
    client.send("?G0 X-1\n\x18?");
    QVERIFY(client.waitForLines(4));
    QCOMPARE(client.lines, (QByteArrayList{"", banner(), "[MSG:'$H'|'$X' to unlock]",
                                           "<Alarm|MPos:" + GrblSim::formatAxes(stop) + "|FS:0,0|WCO:0.000,0.000,0.000>"}));
    // Unlocked, a move goes where the program says: G92 is gone.
    sim.setMotionTimeScale(0);
    client.lines.clear();
    client.send("$X\nG0 X-1\n?");
    QVERIFY(client.waitForLines(4));
    QCOMPARE(client.lines.mid(0, 3), (QByteArrayList{"[MSG:Caution: Unlocked]", "ok", "ok"}));
    QCOMPARE(client.lines.at(3), QByteArray("<Idle|MPos:-1.000,0.000,0.000|FS:0,0|Ov:100,100,100>"));
    QCOMPARE(sim.answeredLines(), 4);
}

void TestGrblSimulator::limitsHaltUntilReset_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("hardLimit"); // a limit switch closes once the input is answered
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<QByteArray>("machine"); // the machine position after the reset
    const QByteArrayList softLimit{"ALARM:2", "[MSG:Reset to continue]"};
    QTest::newRow("soft limit at rest") << QByteArray("$20=1\nG0 X-400\n") << false
                                        << QByteArrayList{"ok"} + softLimit << QByteArray("0.000,0.000,0.000");
    // Probing checks its whole travel.
    QTest::newRow("probe beyond travel") << QByteArray("$20=1\nG38.2 Z-100 F100\n") << false
                                         << QByteArrayList{"ok"} + softLimit << QByteArray("0.000,0.000,0.000");
    QTest::newRow("soft limit in check mode")
        << QByteArray("$20=1\n$C\nG0 X-400\n") << false << QByteArrayList{"ok", "[MSG:Enabled]", "ok"} + softLimit
        << QByteArray("0.000,0.000,0.000");
    QTest::newRow("hard limit") << QByteArray("G0 X-5\n") << true
                                << QByteArrayList{"ok", "ALARM:1", "[MSG:Reset to continue]"}
                                << QByteArray("-5.000,0.000,0.000");
}

// After a limit's alarm the firmware answers nothing, neither a status query nor a line, until it
// is reset; then it stays locked.
void TestGrblSimulator::limitsHaltUntilReset()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, hardLimit);
    QFETCH(QByteArrayList, expected);
    QFETCH(QByteArray, machine);
    GrblSimulator sim;
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    client.send(input);
    if (hardLimit) {
        QVERIFY(client.waitForLines(expected.size() - 2));
        sim.hitLimitSwitch();
    }
    QVERIFY(client.waitForLines(expected.size()));
    QCOMPARE(client.lines, expected);
    client.lines.clear();
    client.send("?G0 X-1\n\x18?");
    QVERIFY(client.waitForLines(4));
    QCOMPARE(client.lines, (QByteArrayList{"", banner(), "[MSG:'$H'|'$X' to unlock]",
                                           "<Alarm|MPos:" + machine + "|FS:0,0|WCO:0.000,0.000,0.000>"}));
    QCOMPARE(sim.state(), QStringLiteral("Alarm"));
    QCOMPARE(sim.answeredLines(), expected.count("ok"));
}

// A silent link carries nothing either way while the firmware goes on with its motion; then it
// carries bytes again.
void TestGrblSimulator::silentLinkCarriesNothing()
{
    GrblSimulator sim;
    sim.setMotionTimeScale(1.0);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());
    // One millimetre at 60 mm/min: a second.
    client.send("G1 X-1 F60\n");
    QVERIFY(client.waitForLines(1));

    sim.setLinkSilent(true);
    client.send("G0 X-5\n?");
    QTRY_COMPARE_WITH_TIMEOUT(sim.silencedBytes(), QByteArray("G0 X-5\n?"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Idle"), Timeout);
    sim.setLinkSilent(false);
    client.send("?");
    QVERIFY(client.waitForLines(2));
    QCOMPARE(client.lines.at(1), QByteArray("<Idle|MPos:-1.000,0.000,0.000|FS:0,0|WCO:0.000,0.000,0.000>"));
    QCOMPARE(sim.receivedLines(), QByteArrayList{"G1 X-1 F60"});
    QCOMPARE(sim.answeredLines(), 1);
}

// Sixteen blocks fill the planner; the seventeenth motion line waits in the buffer, unanswered,
// until a block is done.
void TestGrblSimulator::fullPlannerStopsReading()
{
    GrblSimulator sim;
    sim.setMotionTimeScale(1.0);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    // Each block: 0.1 mm at 1 mm/min, six seconds.
    QByteArray lines = "G91 G1 F1\n";
    for (int i = 0; i < 17; ++i)
        lines += "X-.1\n";
    client.send(lines + '?');
    QVERIFY(client.waitForLines(18));
    for (int i = 0; i < 17; ++i)
        QCOMPARE(client.lines.at(i), QByteArray("ok"));
    QVERIFY(client.lines.at(17).startsWith("<Run|"));
    QCOMPARE(sim.answeredLines(), 17);
    QCOMPARE(sim.outstandingBytes(), 5);
    QCOMPARE(sim.state(), QStringLiteral("Run"));
}

// Feed hold: Run, Hold:1 while decelerating, Hold:0; an open door holds too, and motion
// resumes on '~' only once it is closed. Nothing moves meanwhile, so the dwell stays unanswered.
void TestGrblSimulator::holdDoorAndJogCancel()
{
    GrblSimulator sim;
    sim.setMotionTimeScale(1.0);
    sim.setHoldDeceleration(300);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    client.send("G1 X-10 F10\nG4 P0.01\n");
    QVERIFY(client.waitForLines(1));
    QCOMPARE(sim.state(), QStringLiteral("Run"));
    client.send("!?");
    QVERIFY(client.waitForLines(2));
    QVERIFY2(client.lines.at(1).startsWith("<Hold:1|"), client.lines.at(1).constData());
    QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Hold:0"), Timeout);
    sim.setDoor(1);
    client.send("~?");
    QVERIFY(client.waitForLines(3));
    QVERIFY2(client.lines.at(2).startsWith("<Door:1|"), client.lines.at(2).constData());
    sim.setDoor(0);
    QCOMPARE(sim.state(), QStringLiteral("Door:0"));
    client.send("~");
    QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Run"), Timeout);
    QCOMPARE(sim.answeredLines(), 1);

    // A jog runs for its time until 0x85 cancels it. Lines that arrive with the reset are lost
    // with its receive buffer: they follow its banner.
    client.send("\x18");
    QTRY_VERIFY_WITH_TIMEOUT(client.lines.contains(banner()), Timeout);
    client.send("$X\n$J=G91Y-10F10\n");
    QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Jog"), Timeout);
    client.send("\x85");
    QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Idle"), Timeout);
    // The dwell that waited for the motion, "$X" and the jog.
    QCOMPARE(sim.answeredLines(), 4);
}

// A homing cycle takes as long as its rates, capped by the axes' maximum rates, make it; meanwhile
// the firmware ignores a feed hold and answers no status query: only 0x18 stops it, raising
// ALARM:6 before its banner (ALARM:8 as an axis pulls off its switch), and the machine stays
// locked.
void TestGrblSimulator::homingTakesOnlyTheReset()
{
    GrblSimulator sim;
    sim.setMotionTimeScale(1.0);
    for (const int axis : {130, 131, 132})
        sim.setSetting(axis, 1);
    sim.setSetting(24, 60000);
    sim.setSetting(25, 60000);
    sim.setSetting(27, 0.01);
    // 600 mm/min on every axis: Z, then X and Y, each 1.5 mm of search and 0.06 mm of locating,
    // 0.156 s; at the seek rate alone it would take 3 ms.
    for (const int axis : {110, 111, 112})
        sim.setSetting(axis, 600);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    QElapsedTimer homing;
    homing.start();
    client.send("$H\n");
    QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Home"), Timeout);
    QVERIFY(client.waitForLines(1));
    QCOMPARE(client.lines, QByteArrayList{"ok"});
    QVERIFY2(homing.elapsed() >= 312 * TestTiming::factor(), qPrintable(QString::number(homing.elapsed())));
    client.lines.clear();

    // Stopped in the middle of a second cycle: the hold and the queries before the reset are not
    // answered.
    sim.setMotionTimeScale(100);
    client.send("$H\n");
    QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Home"), Timeout);
    client.send("!?");
    QTRY_COMPARE_WITH_TIMEOUT(sim.receivedRealtime(), QByteArray("!?"), Timeout);
    QCOMPARE(sim.state(), QStringLiteral("Home"));
    client.send("\x18?");
    QVERIFY(client.waitForLines(5));
    QCOMPARE(client.lines.mid(0, 4), (QByteArrayList{"ALARM:6", "", banner(), "[MSG:'$H'|'$X' to unlock]"}));
    QVERIFY2(client.lines.at(4).startsWith("<Alarm|"), client.lines.at(4).constData());
    // The homing line is never answered.
    QCOMPARE(sim.answeredLines(), 1);
    client.lines.clear();

    // Reset as Z pulls off its switch, after its search and locating: the firmware checks the
    // pull-off as the cycle aborts, and answers ALARM:8. At 1 mm/s Z locates its switch for 2.5 s,
    // then pulls off 0.5 mm for 0.5 s (times the time factor).
    sim.setMotionTimeScale(1.0);
    sim.setSetting(24, 60);
    sim.setSetting(27, 0.5);
    client.send("$H\n");
    QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Home"), Timeout);
    QVERIFY(!sim.isPullingOff());
    QTRY_VERIFY_WITH_TIMEOUT(sim.isPullingOff(), Timeout);
    client.send("\x18?");
    QVERIFY(client.waitForLines(5));
    QCOMPARE(client.lines.mid(0, 4), (QByteArrayList{"ALARM:8", "", banner(), "[MSG:'$H'|'$X' to unlock]"}));
    QVERIFY2(client.lines.at(4).startsWith("<Alarm|"), client.lines.at(4).constData());
    QVERIFY(!sim.isPullingOff());
    QCOMPARE(sim.answeredLines(), 1);
}

// WebSocket output split through lines: "ok\r\nok" then "\r\n"; text frames in between carry
// no controller lines.
void TestGrblSimulator::framesSplitLines()
{
    GrblSimulator sim;
    sim.setFrameSplit(6);
    sim.setStrayTextFrames(true);
    Client client(sim, Endpoint::WebSocket);
    QVERIFY(client.open());

    client.send("G21\nG21\n");
    QVERIFY(client.waitForLines(2));
    QCOMPARE(client.binaryFrames, (QByteArrayList{"ok\r\nok", "\r\n"}));
    QCOMPARE(client.textFrames.size(), 2);
    for (const QString& text : qAsConst(client.textFrames))
        QVERIFY2(!text.contains(QLatin1String("ok")), qPrintable(text));

    // Text frames from the client count like binary ones; without a split, one frame a line.
    client.lines.clear();
    client.binaryFrames.clear();
    sim.setFrameSplit(0);
    sim.setStrayTextFrames(false);
    client.sendText("$G\n");
    QVERIFY(client.waitForLines(2));
    QCOMPARE(client.binaryFrames, (QByteArrayList{"[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]\r\n", "ok\r\n"}));
}

// A FluidNC board reports its status by itself to WebSocket clients.
void TestGrblSimulator::fluidNCPushesReports()
{
    GrblSimulator sim;
    sim.setFluidNC(true);
    Client client(sim, Endpoint::WebSocket);
    QVERIFY(client.open());
    QVERIFY(client.waitForLines(2));
    QVERIFY(client.lines.at(0).startsWith("<Idle|MPos:0.000,0.000,0.000|FS:0,0|WCO:"));
    QVERIFY(client.lines.at(1).startsWith("<Idle|"));
    QVERIFY(sim.events().isEmpty());
}

// Pulling the link: the client's channel fails, the lines held in the buffer are gone, and a
// new connection starts clean.
void TestGrblSimulator::closeLinkFailsClient()
{
    QFETCH(Endpoint, endpoint);
    GrblSimulator sim;
    sim.setReplyLatency(60000);
    QSignalSpy disconnected(&sim, &GrblSimulator::clientDisconnected);
    {
        Client client(sim, endpoint);
        QVERIFY(client.open());
        client.send("G0 X-1\nG0 X-2\n");
        QTRY_COMPARE_WITH_TIMEOUT(sim.outstandingBytes(), 14, Timeout);
        sim.closeLink();
        QCOMPARE(sim.outstandingBytes(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(client.failed, Timeout);
        QCOMPARE(disconnected.count(), 1);
    }

    // The next client finds an auto-reset board starting up, locked as after power-up.
    sim.setReplyLatency(0);
    sim.setBannerOnConnect(true);
    Client again(sim, endpoint);
    QVERIFY(again.open());
    QVERIFY(again.waitForLines(3));
    QCOMPARE(again.lines, (QByteArrayList{"", banner(), "[MSG:'$H'|'$X' to unlock]"}));
    again.send("$X\nG0 X-3\n");
    QVERIFY(again.waitForLines(6));
    QCOMPARE(again.lines.mid(3), (QByteArrayList{"[MSG:Caution: Unlocked]", "ok", "ok"}));
    QCOMPARE(sim.receivedLines(), (QByteArrayList{"G0 X-1", "G0 X-2", "$X", "G0 X-3"}));
    QCOMPARE(sim.answeredLines(), 2);
}

void TestGrblSimulator::fluidNCCommands_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<QByteArrayList>("expected");
    const QByteArrayList dump{"board: B1", "axes:", "  x:", "    max_travel_mm: 300.000", "    step_pin: p12", "  y:"};
    QTest::newRow("dump") << QByteArray("$CD\n") << true << dump + QByteArrayList{"ok"};
    QTest::newRow("write and read, any case")
        << QByteArray("$axes/x/max_travel_mm=250\n$Axes/X/Max_Travel_MM\n") << true
        << QByteArrayList{"ok", "$axes/x/max_travel_mm=250.000", "ok"};
    QTest::newRow("text keeps case and blanks")
        << QByteArray("$axes/x/step_pin=gpio.12:Low  pu\n$axes/x/step_pin\n") << true
        << QByteArrayList{"ok", "$axes/x/step_pin=gpio.12:Low  pu", "ok"};
    QTest::newRow("section") << QByteArray("$axes/x\n") << true
                             << QByteArrayList{"max_travel_mm: 300.000", "step_pin: p12", "ok"};
    QTest::newRow("refused") << QByteArray("$axes/q/max_travel_mm=1\n$axes/x/max_travel_mm=abc\n$axes/x=1\n$CD=\n")
                             << true << QByteArrayList{"error:3", "error:2", "error:3", "error:2"};
    QTest::newRow("file") << QByteArray("$Config/Filename\n$Config/Filename=alt.yaml\n$Config/Filename\n$CD=alt.yaml\n")
                          << true
                          << QByteArrayList{"$Config/Filename=config.yaml", "ok", "ok", "$Config/Filename=alt.yaml", "ok", "ok"};
    QTest::newRow("wifi")
        << QByteArray("$STA\n$WiFi/Mode\n$Hostname\n$Wifi/ListAPs\n$Sta/SSID=net2\n$sta/ssid\n") << true
        << QByteArrayList{"$Sta/SSID=net",
                          "$Sta/Password=sim-secret-42",
                          "$Sta/IPMode=DHCP",
                          "$Sta/IP=192.168.4.20",
                          "$Sta/Gateway=192.168.4.1",
                          "$Sta/Netmask=255.255.255.0",
                          "ok",
                          "$WiFi/Mode=STA",
                          "ok",
                          "$Hostname=vantrell-sim",
                          "ok",
                          R"({"AP_LIST":[{"SSID":"net","SIGNAL":"70","IS_PROTECTED":"1"},)"
                          R"({"SSID":"net2","SIGNAL":"45","IS_PROTECTED":"0"}]})",
                          "ok",
                          "ok",
                          "$Sta/SSID=net2",
                          "ok"};
    QTest::newRow("no wifi") << QByteArray("$STA\n$Wifi/ListAPs\n$Hostname\n$Sta/SSID=net\n\x18") << false
                             << QByteArrayList{"error:3", "error:3", "error:3", "error:3", "",
                                               "Grbl 3.7 [FluidNC v3.7.8 '$' for help]"};
}

// A FluidNC board's configuration, configuration file and Wi-Fi commands, on a small
// configuration.
void TestGrblSimulator::fluidNCCommands()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, wifi);
    QFETCH(QByteArrayList, expected);
    GrblSimulator sim;
    sim.setFluidNC(true);
    sim.fluidNCBoard().setWifi(wifi);
    sim.fluidNCBoard().setConfiguration(
        {"board: B1", "axes:", "  x:", "    max_travel_mm: 300.000", "    step_pin: p12", "  y:"});
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    QVERIFY(answeredThenReport(client, input, expected.size()));
    QCOMPARE(client.lines.mid(0, expected.size()), expected);
    if (QByteArray(QTest::currentDataTag()) == "file")
        QCOMPARE(sim.fluidNCBoard().savedFiles().keys(), QByteArrayList{"alt.yaml"});
    if (QByteArray(QTest::currentDataTag()) == "wifi")
        QCOMPARE(sim.fluidNCBoard().wifiSetting("Sta/SSID"), QByteArray("net2"));
}

// The kit board answers its commands with the payload scripted for their kind; a driver's save
// and test commands with the driver's status; unknown kinds with nothing but "ok".
void TestGrblSimulator::kitBoardRepliesScripted()
{
    GrblSimulator sim;
    sim.kitBoardReplies().setPayload("Version", "2");
    sim.kitBoardReplies().setPayload("Driver2G", "0101|1100");
    sim.kitBoardReplies().setPayload("Driver2", "8390672");
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    client.send("(VRX:Version)\n(VRX:Driver2G)\n(VRX:Driver2S|516)\n(VRX:Driver2T|516)\n(VRX:UIDG)\n");
    QVERIFY(client.waitForLines(9));
    QCOMPARE(client.lines, (QByteArrayList{"(VRX:Version|2)", "ok", "(VRX:Driver2G|0101|1100)", "ok",
                                           "(VRX:Driver2|8390672)", "ok", "(VRX:Driver2|8390672)", "ok", "ok"}));
}

// An error scripted for a command text answers every line that reads so, "$" lines included;
// the line is not executed.
void TestGrblSimulator::errorOnCommand()
{
    GrblSimulator sim;
    sim.setFluidNC(true);
    sim.setErrorOnCommand("$axes/x/max_travel_mm=250", 7);
    sim.setErrorOnCommand("G0 X-1", 20);
    Client client(sim, Endpoint::Pty);
    QVERIFY(client.open());

    client.send("G0 X-1\n$axes/x/max_travel_mm=250\n $axes/x/max_travel_mm=250 \n$axes/x/max_travel_mm=251\nG0 X-2\n");
    QVERIFY(client.waitForLines(5));
    QCOMPARE(client.lines, (QByteArrayList{"error:20", "error:7", "error:7", "ok", "ok"}));
    QCOMPARE(sim.fluidNCBoard().value("axes/x/max_travel_mm"), QByteArray("251.000"));
}

void TestGrblSimulator::wireCarriesEachLine_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<QByteArrayList>("written");
    QTest::addColumn<QByteArrayList>("arriving");
    QTest::newRow("lines written together")
        << 11520 << QByteArrayList{"G21\nG0 X-5\n"} << QByteArrayList{"G21\n", "G0 X-5\n"};
    QTest::newRow("a line ends in the next write")
        << 11520 << QByteArrayList{"G21\nG0", " X-5\n?"} << QByteArrayList{"G21\n", "G0", " X-5\n", "?"};
    QTest::newRow("no rate: as written")
        << 0 << QByteArrayList{"G21\nG0 X-5\n", "?"} << QByteArrayList{"G21\nG0 X-5\n", "?"};
}

// At the wire's rate each line arrives when its own last byte has crossed, not together with the
// lines written after it in one go: the controller answers a line while the next is on its way.
void TestGrblSimulator::wireCarriesEachLine()
{
    QFETCH(int, rate);
    QFETCH(QByteArrayList, written);
    QFETCH(QByteArrayList, arriving);
    GrblSim::WireQueue wire;
    wire.setBytesPerSecond(rate);
    QByteArrayList arrived;
    connect(&wire, &GrblSim::WireQueue::delivered, [&](const QByteArray& piece) { arrived.append(piece); });
    for (const QByteArray& bytes : written)
        wire.push(bytes);
    QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), arriving.size(), Timeout);
    QCOMPARE(arrived, arriving);
}

TEST_GUILESS_MAIN(TestGrblSimulator)
#include "tst_GrblSimulator.moc"
