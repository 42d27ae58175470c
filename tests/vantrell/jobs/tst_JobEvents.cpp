// The job event type and its transition: a GcodeProjectTransition fires only on a job event with
// its id, whatever else reaches the state machine.
#include "vantrell/jobs/GcodeProjectEvent.h"
#include "vantrell/jobs/GcodeProjectTransition.h"
#include "vantrell/jobs/JogToPositionEvent.h"

#include <QSignalTransition>
#include <QStateMachine>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QTimer>

namespace {

const int StateTimeout = 10000;

// A job event whose id no transition waits for; machines post it after the event under test.
const int SentinelId = 99;

// A state that keeps the jog vector of the event that entered it.
class JogTarget : public QState
{
public:
    using QState::QState;
    QVector3D vector{-9, -9, -9};

protected:
    void onEntry(QEvent* event) override
    {
        if (event->type() == GcodeProjectEvent::EventType)
            if (const auto* jog = dynamic_cast<const JogToPositionEvent*>(event))
                vector = jog->getVector();
    }
};

// waiting --id 2--> jogged; waiting --sentinel--> passed
struct Machine
{
    Machine()
    {
        waiting->addTransition(jogTransition);
        jogTransition->setTargetState(jogged);
        auto* sentinel = new GcodeProjectTransition(SentinelId);
        sentinel->setTargetState(passed);
        waiting->addTransition(sentinel);
        machine.setInitialState(waiting);
        machine.start();
    }

    bool settled()
    {
        return QTest::qWaitFor([this] { return jogged->active() || passed->active(); }, StateTimeout);
    }

    QStateMachine machine;
    QState* waiting = new QState(&machine);
    JogTarget* jogged = new JogTarget(&machine);
    QState* passed = new QState(&machine);
    GcodeProjectTransition* jogTransition = new GcodeProjectTransition(JogToPositionEvent::Id);
};

} // namespace

class TestJobEvents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firesOnlyForItsId_data();
    void firesOnlyForItsId();
    void ignoresSignalEvents();
};

void TestJobEvents::firesOnlyForItsId_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fires");
    QTest::newRow("jog event") << 0 << true;
    QTest::newRow("jog event of zero") << 1 << true;
    QTest::newRow("job event of id 2") << 2 << true;
    QTest::newRow("job event of id 3") << 3 << false;
    QTest::newRow("other event of type 1005") << 4 << false;
    QTest::newRow("other user event") << 5 << false;
}

void TestJobEvents::firesOnlyForItsId()
{
    QFETCH(int, kind);
    QFETCH(bool, fires);
    Machine m;
    QTRY_VERIFY_WITH_TIMEOUT(m.waiting->active(), StateTimeout);
    const QVector3D vector = kind == 1 ? QVector3D(0, 0, 0) : QVector3D(0.5f, -1, 0.25f);
    switch (kind) {
    case 0:
    case 1:
        m.machine.postEvent(new JogToPositionEvent(vector));
        break;
    case 2:
    case 3:
        m.machine.postEvent(new GcodeProjectEvent(kind));
        break;
    case 4:
        m.machine.postEvent(new QEvent(GcodeProjectEvent::EventType));
        break;
    default:
        m.machine.postEvent(new QEvent(QEvent::Type(QEvent::User + 6)));
    }
    m.machine.postEvent(new GcodeProjectEvent(SentinelId));

    QVERIFY(m.settled());
    QCOMPARE(m.jogged->active(), fires);
    if (kind < 2)
        QCOMPARE(m.jogged->vector, vector);
}

void TestJobEvents::ignoresSignalEvents()
{
    Machine m;
    // Listened to by a transition added after the job transition, so the job transition sees the
    // signal event first.
    QTimer timer;
    timer.setSingleShot(true);
    m.waiting->addTransition(&timer, &QTimer::timeout, m.passed);
    QTRY_VERIFY_WITH_TIMEOUT(m.waiting->active(), StateTimeout);
    timer.start(0);
    QVERIFY(m.settled());
    QVERIFY(m.passed->active());
}

TEST_GUILESS_MAIN(TestJobEvents)
#include "tst_JobEvents.moc"
