// The jog step: length and feed of its jog lines, and its loop against the simulated controller
// (one line at a time, the newest vector, the end on a zero vector or an open door, the machine's
// own rate and acceleration once "$$" has been answered).
#include "tests/support/TestMain.h"
#include "JogFixture.h"
#include "vantrell/jobs/GcodeProjectTransition.h"
#include "vantrell/jobs/JogState.h"
#include "vantrell/jobs/JogToPositionEvent.h"
#include "vantrell/settings/Machine_Settings.h"

#include <QStateMachine>
#include <QThread>

#include <cmath>
#include <limits>
#include <memory>

using namespace JobFixture;
using namespace JogFixture;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();


// idle --jog event--> jog step --finished--> idle, as the jog dialog runs the step. Made after
// the link is registered in the hub, so the step listens to the door.
struct JogMachine
{
    JogMachine()
    {
        machine.setInitialState(idle);
        auto* start = new GcodeProjectTransition(JogToPositionEvent::Id);
        start->setTargetState(jog);
        idle->addTransition(start);
        jog->addTransition(jog, &QState::finished, idle);
        machine.start();
    }

    // A machine drops what is posted before it runs, which it does once the event loop has run.
    bool running()
    {
        return QTest::qWaitFor([this] { return machine.isRunning(); }, Timeout);
    }

    void post(const QVector3D& vector) { machine.postEvent(new JogToPositionEvent(vector)); }

    QStateMachine machine;
    QState* idle = new QState(&machine);
    JogState* jog = new JogState(&machine);
    QSignalSpy entered{jog, &QState::entered};
    QSignalSpy finished{jog, &QState::finished};
};

// The link, the machine settings page that the jog step reads its limits from, the outbox, and
// the jog machine, made once the link is in the hub.
struct LimitsDesk
{
    bool open()
    {
        if (!link.open())
            return false;
        jm = std::make_unique<JogMachine>();
        return jm->running();
    }

    // One deflection along -X, then the release: the first jog line it sent (empty when the step
    // did not end).
    QByteArray jogMinusX()
    {
        outbox.clear();
        const int ended = jm->finished.count();
        jm->post(QVector3D(-1, 0, 0));
        if (!QTest::qWaitFor([this] { return !outbox.jogs().isEmpty(); }, Timeout))
            return {};
        jm->post(QVector3D());
        if (!QTest::qWaitFor([&] { return jm->finished.count() == ended + 1; }, Timeout))
            return {};
        return outbox.jogs().first();
    }

    Link link;
    Machine_Settings page;
    Outbox outbox{link.sender};
    std::unique_ptr<JogMachine> jm;
};

int longestLine(const QList<QByteArray>& lines)
{
    int longest = 0;
    for (const QByteArray& line : lines)
        longest = std::max(longest, int(line.size()) + 1); // with its line feed
    return longest;
}

} // namespace

class TestJogState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void jogLine_data();
    void jogLine();
    void smallVectorSendsNothing_data();
    void smallVectorSendsNothing();
    void oneLineInFlight();
    void newestVectorWhileLineInFlight();
    void fullSpeedLoopAndRelease();
    void openDoorEndsJog();
    void releaseWhileDoorOpen();
    void machineLimitsOnceReported();
    void slowestAxisLimitsTheJog_data();
    void slowestAxisLimitsTheJog();
};

void TestJogState::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestJogState::jogLine_data()
{
    QTest::addColumn<QVector3D>("vector");
    QTest::addColumn<double>("maxRate");
    QTest::addColumn<double>("acceleration");
    QTest::addColumn<QString>("line");

    const double rate = JogState::DefaultMaxRate;
    const double accel = JogState::DefaultAcceleration;
    QTest::newRow("x") << QVector3D(1, 0, 0) << rate << accel << "$J=G21G91X0.6861Y0.0000Z0.0000F2500\n";
    QTest::newRow("half x") << QVector3D(0.5, 0, 0) << rate << accel << "$J=G21G91X0.0260Y0.0000Z0.0000F156\n";
    QTest::newRow("tenth x") << QVector3D(0.1, 0, 0) << rate << accel << "$J=G21G91X0.0002Y0.0000Z0.0000F1\n";
    QTest::newRow("xy") << QVector3D(1, 1, 0) << rate << accel << "$J=G21G91X0.4852Y0.4852Z0.0000F2500\n";
    QTest::newRow("-x half z") << QVector3D(-1, 0, 0.5) << rate << accel << "$J=G21G91X-0.6137Y0.0000Z0.3068F2500\n";
    QTest::newRow("-z") << QVector3D(0, 0, -0.75) << rate << accel << "$J=G21G91X0.0000Y0.0000Z-0.1318F791\n";
    QTest::newRow("rate 1000 accel 100") << QVector3D(1, 0, 0) << 1000.0 << 100.0
                                         << "$J=G21G91X0.1667Y0.0000Z0.0000F1000\n";

    // Limits not reported yet, or unusable: the defaults, never a zero-length jog.
    const QString fullX = QStringLiteral("$J=G21G91X0.6861Y0.0000Z0.0000F2500\n");
    QTest::newRow("zero limits") << QVector3D(1, 0, 0) << 0.0 << 0.0 << fullX;
    QTest::newRow("negative limits") << QVector3D(1, 0, 0) << -2500.0 << -14.0 << fullX;
    QTest::newRow("NaN limits") << QVector3D(1, 0, 0) << NaN << NaN << fullX;
    QTest::newRow("infinite limits") << QVector3D(1, 0, 0) << Inf << Inf << fullX;

    // The feed never exceeds the machine's rate, and a broken vector moves nothing.
    QTest::newRow("longer than 1") << QVector3D(2, 0, 0) << rate << accel << fullX;
    QTest::newRow("NaN vector") << QVector3D(float(NaN), 0, 0) << rate << accel << "$J=G21G91X0.0000Y0.0000Z0.0000F1\n";
    QTest::newRow("infinite vector") << QVector3D(float(Inf), 0, 0) << rate << accel
                                     << "$J=G21G91X0.0000Y0.0000Z0.0000F2500\n";
}

void TestJogState::jogLine()
{
    QFETCH(QVector3D, vector);
    QFETCH(double, maxRate);
    QFETCH(double, acceleration);
    QFETCH(QString, line);
    QCOMPARE(JogState::jogLine(vector, maxRate, acceleration), line);
}

void TestJogState::smallVectorSendsNothing_data()
{
    QTest::addColumn<QVector3D>("vector");
    QTest::newRow("zero") << QVector3D(0, 0, 0);
    QTest::newRow("length 0.0007") << QVector3D(0.0005f, 0, -0.0005f);
    QTest::newRow("length 0.001") << QVector3D(0, 0.001f, 0);
    QTest::newRow("NaN") << QVector3D(float(NaN), 0, 0);
}

void TestJogState::smallVectorSendsNothing()
{
    QFETCH(QVector3D, vector);
    Link link;
    QVERIFY(link.open());
    Outbox outbox(link.sender);
    JogMachine jm;
    QVERIFY(jm.running());
    jm.post(vector);
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 1, Timeout);
    QVERIFY(jm.jog->checkIsZero());
    QCOMPARE(outbox.all(), QList<QByteArray>());
}

void TestJogState::oneLineInFlight()
{
    Link link;
    QVERIFY(link.open());
    // Slow answers keep each line in the controller's buffer for a while.
    link.sim.setReplyLatency(15);
    Outbox outbox(link.sender);
    JogMachine jm;
    QVERIFY(jm.running());
    jm.post(QVector3D(-1, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(jogLines(link.sim.receivedLines()).size() >= 12, Timeout);
    jm.post(QVector3D());
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 1, Timeout);

    const QList<QByteArray> received = jogLines(link.sim.receivedLines());
    QVERIFY(std::all_of(received.begin(), received.end(), [](const QByteArray& l) { return l == FullSpeedMinusX; }));
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.answeredLines(), received.size(), Timeout);
    QVERIFY2(link.sim.peakOutstanding() <= longestLine(received),
             qPrintable(QStringLiteral("%1 bytes unanswered at once").arg(link.sim.peakOutstanding())));
    QCOMPARE(outbox.jogs(), received);
    QCOMPARE(jm.entered.count(), 1);
}

void TestJogState::newestVectorWhileLineInFlight()
{
    Link link;
    QVERIFY(link.open());
    link.sim.setReplyLatency(30);
    Outbox outbox(link.sender);
    JogMachine jm;
    QVERIFY(jm.running());
    jm.post(QVector3D(-1, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(outbox.jogs().size() >= 1, Timeout);
    // Arrives while the first line waits for its answer: the step stays, its vector changes.
    jm.post(QVector3D(0, -0.5f, 0));
    const QByteArray halfMinusY = "$J=G21G91X0.0000Y-0.0260Z0.0000F156";
    QTRY_VERIFY_WITH_TIMEOUT(outbox.jogs().count(halfMinusY) >= 3, Timeout);
    jm.post(QVector3D());
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 1, Timeout);

    QList<QByteArray> jogs = outbox.jogs();
    const int firstNew = int(jogs.indexOf(halfMinusY));
    QVERIFY(firstNew >= 1);
    QVERIFY(std::all_of(jogs.begin(), jogs.begin() + firstNew, [](const QByteArray& l) { return l == FullSpeedMinusX; }));
    QVERIFY(std::all_of(jogs.begin() + firstNew, jogs.end(), [&](const QByteArray& l) { return l == halfMinusY; }));
    QCOMPARE(jm.entered.count(), 1);
}

// Real-time motion: the controller answers a jog line once its planner has room, so at full
// speed the loop runs at the pace of the motion, one line per step of 16.5 ms (about 60 lines/s;
// the simulator times each step on a 17 ms timer). The rate is printed, never asserted.
void TestJogState::fullSpeedLoopAndRelease()
{
    Link link;
    QVERIFY(link.open());
    link.sim.setMotionTimeScale(1);
    Outbox outbox(link.sender);
    JogMachine jm;
    QVERIFY(jm.running());
    jm.post(QVector3D(-1, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(outbox.jogs().size() >= 60, Timeout);

    const int sentBeforeRelease = outbox.count();
    const qint64 releasedAt = outbox.clock.elapsed();
    jm.post(QVector3D());
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 1, Timeout);

    // At most the one line whose answer was already on its way when the vector became zero.
    const QList<QByteArray> afterRelease = outbox.all().mid(sentBeforeRelease);
    QVERIFY2(jogLines(afterRelease).size() <= 1, qPrintable(QString::number(jogLines(afterRelease).size())));
    // The motions the controller still had planned are cancelled.
    QCOMPARE(afterRelease.last(), QByteArray(1, char(0x85)));
    QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedRealtime().contains(char(0x85)), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Idle"), Timeout);

    // Steady state: past the first 16 lines, which fill the planner at once.
    const qint64 from = outbox.times.at(20);
    const qint64 to = outbox.times.at(sentBeforeRelease - 1);
    const double rate = (sentBeforeRelease - 1 - 20) * 1000.0 / std::max<qint64>(1, to - from);
    const qint64 lastLineAt = outbox.times.at(sentBeforeRelease - 1 + int(jogLines(afterRelease).size()));
    qInfo("jog loop at full speed: %.1f lines/s (a step is 16.5 ms); last line %lld ms after the release; %d cores",
          rate, std::max<qint64>(0, lastLineAt - releasedAt), QThread::idealThreadCount());
}

void TestJogState::openDoorEndsJog()
{
    Link link;
    QVERIFY(link.open());
    link.sim.setReplyLatency(10);
    Outbox outbox(link.sender);
    JogMachine jm;
    QVERIFY(jm.running());
    jm.post(QVector3D(-1, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(outbox.jogs().size() >= 3, Timeout);
    link.sim.setDoor(1);
    // The step ends on the report of the open door or on the refusal of its next jog line,
    // whichever comes first; the report comes either way.
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 1, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isDoorOpen(), Timeout);
    // The door zeroed the vector: a dialog's idle state does not start the step again.
    QVERIFY(jm.jog->checkIsZero());

    // With the door open a new vector ends the step at once, before anything is sent.
    const int sent = outbox.count();
    jm.post(QVector3D(-1, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 2, Timeout);
    QCOMPARE(outbox.count(), sent);

    // The door cancelled the jog: once it is closed a zero vector has nothing to cancel.
    link.sim.setDoor(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!link.sender.getStatus()->isDoorOpen(), Timeout);
    jm.post(QVector3D());
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 3, Timeout);
    QCOMPARE(outbox.count(), sent);
}

// A refused jog waits for the release. A release while the door is open counts too (the step
// ends at its door test then): once the door is closed and the machine idle, the next deflection
// jogs at once.
void TestJogState::releaseWhileDoorOpen()
{
    Link link;
    QVERIFY(link.open());
    Outbox outbox(link.sender);
    JogMachine jm;
    QVERIFY(jm.running());
    writeRealtime(link.sender, GRBL::Message::FeedHold);
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Hold:0"), Timeout);
    jm.post(QVector3D(-1, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 1, Timeout);
    QVERIFY(jm.jog->isWaitingForRelease());

    link.sim.setDoor(1);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isDoorOpen(), Timeout);
    jm.post(QVector3D());
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 2, Timeout);
    QVERIFY(!jm.jog->isWaitingForRelease());

    link.sim.setDoor(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!link.sender.getStatus()->isDoorOpen(), Timeout);
    writeRealtime(link.sender, GRBL::Message::CycleStart);
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Idle"), Timeout);
    outbox.clear();
    jm.post(QVector3D(-1, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(outbox.jogs().contains(FullSpeedMinusX), Timeout);
    jm.post(QVector3D());
    QTRY_COMPARE_WITH_TIMEOUT(jm.finished.count(), 3, Timeout);
}

void TestJogState::machineLimitsOnceReported()
{
    LimitsDesk d;
    QVERIFY(d.open());
    // Registered, but "$$" was answered before the page listened: every value reads 0.
    QCOMPARE(d.page.getSettingValue(110), 0.0f);
    QCOMPARE(d.jogMinusX(), FullSpeedMinusX);

    // The controller's own values (rate 2500, acceleration 250) make shorter steps.
    GRBL::Message::GrblMessagePtr settings = GcodeState::lineMessage(QStringLiteral("$$"));
    QSignalSpy answered(settings.data(), &GRBL::Message::GrblMessage::msgFinished);
    d.link.sender.writeMessage(settings);
    QVERIFY(answered.wait(Timeout));
    QCOMPARE(d.page.getSettingValue(120), 250.0f);
    QCOMPARE(d.jogMinusX(), QByteArray("$J=G21G91X-0.4167Y0.0000Z0.0000F2500"));
}

void TestJogState::slowestAxisLimitsTheJog_data()
{
    QTest::addColumn<QVector3D>("rates");         // $110-$112, mm/min
    QTest::addColumn<QVector3D>("accelerations"); // $120-$122, mm/s²
    QTest::addColumn<QByteArray>("line");
    // A jog along X: 0.01 s of motion at the feed unless the acceleration asks for longer.
    const QVector3D fast(3000, 3000, 3000);
    const QVector3D brisk(100, 100, 100);
    QTest::newRow("all alike") << fast << brisk << QByteArray("$J=G21G91X-0.5000Y0.0000Z0.0000F3000");
    QTest::newRow("X slowest") << QVector3D(1000, 3000, 3000) << brisk
                               << QByteArray("$J=G21G91X-0.1667Y0.0000Z0.0000F1000");
    QTest::newRow("Y slowest") << QVector3D(3000, 1000, 3000) << brisk
                               << QByteArray("$J=G21G91X-0.1667Y0.0000Z0.0000F1000");
    QTest::newRow("Z slowest") << QVector3D(3000, 3000, 1000) << brisk
                               << QByteArray("$J=G21G91X-0.1667Y0.0000Z0.0000F1000");
    // sqrt(3000 / 60) / (2 * 10 * 14) s = 0.02525 s at 50 mm/s.
    QTest::newRow("X accelerates least") << fast << QVector3D(10, 100, 100)
                                         << QByteArray("$J=G21G91X-1.2627Y0.0000Z0.0000F3000");
    QTest::newRow("Z accelerates least") << fast << QVector3D(100, 100, 10)
                                         << QByteArray("$J=G21G91X-1.2627Y0.0000Z0.0000F3000");
}

// The jog takes the smallest rate and acceleration of the three axes, whichever axis it moves.
void TestJogState::slowestAxisLimitsTheJog()
{
    QFETCH(QVector3D, rates);
    QFETCH(QVector3D, accelerations);
    LimitsDesk d;
    QVERIFY(d.open());
    for (int axis = 0; axis < 3; ++axis) {
        d.page.getGRBLSetting(110 + axis, rates[axis]);
        d.page.getGRBLSetting(120 + axis, accelerations[axis]);
    }
    QTEST(d.jogMinusX(), "line");
}

TEST_MAIN(TestJogState)
#include "tst_JogState.moc"
