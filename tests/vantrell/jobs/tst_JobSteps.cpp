// The job steps: chaining by ProjectMainState::initMain, the G-code step against the simulated
// controller, the delay step and the prompt step shown through the job runner.
#include "tests/support/TestMain.h"
#include "JobFixture.h"
#include "vantrell/jobs/DelayState.h"
#include "vantrell/jobs/GPManualToolChange.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/InfoState.h"
#include "vantrell/jobs/ProjectMainState.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStateMachine>
#include <QTextBrowser>

using namespace JobFixture;

namespace {

// A machine that runs one top step.
struct Runner
{
    // The machine takes ownership of the step passed to addState, so tests create their steps with
    // new and never delete them. Members are built in declaration order: the spy reads the top
    // member, which therefore has to stand before it.
    explicit Runner(ProjectState* top) : top(top)
    {
        machine.addState(top);
        machine.setInitialState(top);
    }

    QStateMachine machine;
    ProjectState* top;
    QSignalSpy finished{top, &QState::finished};
};

} // namespace

// Qt Test runs the private slots as tests, with two exceptions: cleanupTestCase runs once after
// the last test, and gcodeStateSends_data only supplies the rows for gcodeStateSends. Every test
// builds its own states, so none depends on another having run.
class TestJobSteps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void initMainWithoutSteps();
    void initMainWithOneStep();
    void initMainChainsInOrder();
    void gcodeStateSends_data();
    void gcodeStateSends();
    void delayLastsItsTime();
    void infoStateWaitsForClick();
};

void TestJobSteps::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestJobSteps::initMainWithoutSteps()
{
    auto* top = new ProjectMainState;
    // An empty list must still give a state that ends by itself. QState emits finished only when a
    // final child state is entered, so a top state without one would run into the timeout below.
    top->initMain({});
    Runner run(top);
    QSignalSpy entered(top, &QState::entered);
    run.machine.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.count(), 1, Timeout);
    QCOMPARE(entered.count(), 1);
}

void TestJobSteps::initMainWithOneStep()
{
    auto* top = new ProjectMainState;
    auto* delay = new DelayState(1);
    top->initMain({delay});
    // With a single step there is no chain to build: the step is both the start of the top state
    // and the one whose end finishes it.
    QCOMPARE(top->initialState(), delay);
    QCOMPARE(delay->parentState(), top);
    Runner run(top);
    QSignalSpy delayFinished(delay, &QState::finished);
    run.machine.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.count(), 1, Timeout);
    QCOMPARE(delayFinished.count(), 1);
}

// Steps run one after the other, and a prompt handed up from any depth reaches the top.
void TestJobSteps::initMainChainsInOrder()
{
    auto* inner = new ProjectMainState;
    auto* info = new InfoState;
    // The prompt is the second step of a nested state, two levels below top, so its widget has to
    // pass through inner before top can emit it.
    inner->initMain({new DelayState(1), info});
    auto* top = new ProjectMainState;
    auto* first = new DelayState(1);
    auto* last = new DelayState(1);
    top->initMain({first, inner, last});
    // The nested state counts as one step here; its own two steps are listed only by steps(inner).
    QCOMPARE(steps(top), (QList<ProjectState*>{first, inner, last}));

    Runner run(top);
    QList<QObject*> order;
    // Both levels are recorded in one list. A parent state is entered before its child, so inner
    // is expected ahead of its own delay.
    for (ProjectState* step : steps(top) + steps(inner))
        connect(step, &QState::entered, [&order, step] { order.append(step); });
    QSignalSpy handedUp(top, &ProjectState::setInfoWidget);
    run.machine.start();
    QTRY_COMPARE_WITH_TIMEOUT(handedUp.count(), 1, Timeout);
    auto* prompt = handedUp.at(0).at(0).value<QWidget*>();
    QVERIFY(qobject_cast<GPManualToolChange*>(prompt));
    QCOMPARE(order, (QList<QObject*>{first, inner, steps(inner).at(0), info}));
    QVERIFY(!last->active());

    // The click ends the prompt, which ends inner, which starts the last delay; only then can top
    // finish.
    qobject_cast<GPManualToolChange*>(prompt)->getButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.count(), 1, Timeout);
    QCOMPARE(order.last(), last);
}

void TestJobSteps::gcodeStateSends_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<QByteArray>>("received");
    // Even without lines the step sends its closing dwell, so an empty job still has a reply to
    // wait for.
    QTest::newRow("empty") << QStringList() << QList<QByteArray>{"G4 P0.01"};
    // Outer blanks are dropped and inner runs shrink to one: "  G0   X1 Y2 " arrives as "G0 X1
    // Y2".
    QTest::newRow("lines") << QStringList{"G21", "  G0   X1 Y2 "} << QList<QByteArray>{"G21", "G0 X1 Y2", "G4 P0.01"};
}

void TestJobSteps::gcodeStateSends()
{
    QFETCH(QStringList, lines);
    Link link;
    QVERIFY(link.open());
    auto* state = new GcodeState;
    // The empty row skips setLines, so it tests the step as constructed.
    if (!lines.isEmpty())
        state->setLines(lines);
    // Fetched before the start and kept by shared pointer, so the reply can be read from this same
    // message later.
    const GRBL::Message::GrblMessagePtr closing = state->getMessages().last();
    Runner run(state);
    QStringList replyWhenFinished;
    // Read inside the signal handler to catch the reply as it stands when the step ends. Read
    // after the wait, it could have arrived late and still pass.
    connect(state, &QState::finished, [&] { replyWhenFinished = closing->getResponse(); });
    QSignalSpy handedUp(state, &ProjectState::setInfoWidget);
    run.machine.start();

    QTRY_COMPARE_WITH_TIMEOUT(run.finished.count(), 1, Timeout);
    // It ended on the reply to its closing dwell.
    QCOMPARE(replyWhenFinished, QStringList{"ok"});
    QTEST(link.sim.receivedLines(), "received");
    // Sending hides the runner.
    QCOMPARE(handedUp.count(), 1);
    QCOMPARE(handedUp.at(0).at(0).value<QWidget*>(), nullptr);
}

void TestJobSteps::delayLastsItsTime()
{
    auto* delay = new DelayState(150);
    Runner run(delay);
    QElapsedTimer clock;
    // The clock starts on entry because start() only schedules the machine, and that wait must not
    // count towards the delay.
    connect(delay, &QState::entered, [&clock] { clock.start(); });
    qint64 lasted = -1;
    connect(delay, &QState::finished, [&] { lasted = clock.elapsed(); });
    run.machine.start();
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.count(), 1, Timeout);
    // Only the lower bound is checked, as a busy computer may stretch the delay. The initial -1
    // fails too.
    QVERIFY2(lasted >= 150, qPrintable(QString::number(lasted)));
}

void TestJobSteps::infoStateWaitsForClick()
{
    auto* top = new ProjectMainState;
    auto* info = new InfoState;
    info->setTitle(QStringLiteral("Workpiece origin"));
    info->setText(QStringLiteral("Set the workpiece origin"));
    info->setButtonText(QStringLiteral("heigth measurement"));
    top->initMain({info, new GcodeState});
    QSignalSpy finished(top, &QState::finished);
    GcodeProject runner;
    QSignalSpy shownOrHidden(&runner, &GcodeProject::hideShowChanged);
    runner.runState(top);

    QTRY_VERIFY_WITH_TIMEOUT(!runner.isWidgetHidden(), Timeout);
    QVERIFY(!runner.isHidden());
    auto* prompt = runner.findChild<GPManualToolChange*>();
    QVERIFY(prompt);
    // Asks whether the prompt would show whenever the runner does, whatever the state of the
    // windows above it.
    QVERIFY(prompt->isVisibleTo(&runner));
    QCOMPARE(prompt->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Workpiece origin"));
    QCOMPARE(prompt->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText(),
             QStringLiteral("Set the workpiece origin"));
    QCOMPARE(prompt->getButton()->text(), QStringLiteral("heigth measurement"));
    // A baseline taken while the prompt is up, so the later check needs just one further change,
    // however many came before.
    const int shown = shownOrHidden.count();
    QVERIFY(info->active());

    // No link: the G-code step after the prompt hides the runner and then waits for its reply.
    QTest::mouseClick(prompt->getButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(runner.isWidgetHidden(), Timeout);
    QVERIFY(shownOrHidden.count() > shown);
    QVERIFY(!info->active());
    QCOMPARE(finished.count(), 0);
}

TEST_MAIN(TestJobSteps)
#include "tst_JobSteps.moc"
