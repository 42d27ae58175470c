// The job runner: showing and hiding the current step's widget, replacing a job that waits for
// a click, owning nothing it shows, running text lines against the simulated controller, and
// which of its prompts let the machine be jogged.
#include "tests/support/TestMain.h"
#include "JobFixture.h"
#include "vantrell/jobs/GPManualToolChange.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/InfoState.h"
#include "vantrell/jobs/ProjectMainState.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

using namespace JobFixture;

namespace {

// A job of one prompt followed by the given steps.
ProjectMainState* promptJob(const QString& title, const QList<ProjectState*>& after = {})
{
    auto* info = new InfoState;
    info->setTitle(title);
    auto* top = new ProjectMainState;
    top->initMain(QList<ProjectState*>{info} + after);
    return top;
}

GPManualToolChange* currentPrompt(const GcodeProject& runner)
{
    return qobject_cast<GPManualToolChange*>(
        runner.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget());
}

QString title(const GPManualToolChange* prompt)
{
    return prompt->findChild<QLabel*>(QStringLiteral("label"))->text();
}

} // namespace

class TestGcodeProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void startsHiddenAndIdle();
    void setWidgetShowsAndHides();
    void nullJobChangesNothing();
    void newJobReplacesWaitingJob();
    void destroyedWhilePromptShown();
    void destroyedRightAfterReplacing();
    void runLinesSendsThem();
    void promptsThatBarJogging_data();
    void promptsThatBarJogging();
};

void TestGcodeProject::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestGcodeProject::startsHiddenAndIdle()
{
    QWidget page;
    auto* runner = new GcodeProject(&page);
    page.show();
    QVERIFY(runner->isWidgetHidden());
    QVERIFY(!runner->isVisible());
    QCOMPARE(runner->getCurrentState(), nullptr);
    QSignalSpy changed(runner, &GcodeProject::hideShowChanged);
    runner->resetProject();
    QCOMPARE(changed.count(), 1);
    QVERIFY(runner->isWidgetHidden());
    QVERIFY(!runner->isVisible());
}

void TestGcodeProject::setWidgetShowsAndHides()
{
    QWidget page;
    auto* runner = new GcodeProject(&page);
    page.show();
    QSignalSpy changed(runner, &GcodeProject::hideShowChanged);
    QWidget first;
    QWidget second;

    runner->setWidget(&first);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!runner->isWidgetHidden());
    QVERIFY(runner->isVisible());
    QVERIFY(first.isVisible());

    runner->setWidget(&second);
    QCOMPARE(changed.count(), 2);
    QVERIFY(second.isVisible());
    // The widget shown before is only taken out of view, and out of the runner's children.
    QVERIFY(!first.isVisible());
    QCOMPARE(first.parent(), nullptr);

    runner->setWidget(nullptr);
    QCOMPARE(changed.count(), 3);
    QVERIFY(runner->isWidgetHidden());
    QVERIFY(!runner->isVisible());
    QCOMPARE(second.parent(), nullptr);
}

void TestGcodeProject::nullJobChangesNothing()
{
    GcodeProject runner;
    ProjectMainState* job = promptJob(QStringLiteral("first"));
    runner.runState(job);
    QTRY_VERIFY_WITH_TIMEOUT(currentPrompt(runner), Timeout);
    QSignalSpy changed(&runner, &GcodeProject::hideShowChanged);
    runner.runState(nullptr);
    QCOMPARE(runner.getCurrentState(), job);
    QCOMPARE(changed.count(), 0);
    QVERIFY(currentPrompt(runner));
}

void TestGcodeProject::newJobReplacesWaitingJob()
{
    GcodeProject runner;
    QPointer<ProjectMainState> first = promptJob(QStringLiteral("first"));
    runner.runState(first);
    QTRY_VERIFY_WITH_TIMEOUT(currentPrompt(runner), Timeout);
    QPointer<GPManualToolChange> firstPrompt = currentPrompt(runner);
    QCOMPARE(title(firstPrompt), QStringLiteral("first"));

    auto* second = promptJob(QStringLiteral("second"), {new InfoState});
    QSignalSpy secondFinished(second, &QState::finished);
    runner.runState(second);
    QCOMPARE(runner.getCurrentState(), second);
    // The first job's prompt is dropped at once; the second job starts from its first step.
    QVERIFY(!currentPrompt(runner));
    QTRY_VERIFY_WITH_TIMEOUT(currentPrompt(runner), Timeout);
    QCOMPARE(title(currentPrompt(runner)), QStringLiteral("second"));
    // The first job and its prompt are deleted with the first machine.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull() && firstPrompt.isNull(), Timeout);

    currentPrompt(runner)->getButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(title(currentPrompt(runner)), QStringLiteral("Manueller Werkzeugwechsel"), Timeout);
    currentPrompt(runner)->getButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(secondFinished.count(), 1, Timeout);
}

void TestGcodeProject::destroyedWhilePromptShown()
{
    auto* runner = new GcodeProject;
    runner->runState(promptJob(QStringLiteral("first")));
    QTRY_VERIFY_WITH_TIMEOUT(currentPrompt(*runner), Timeout);
    QPointer<GPManualToolChange> prompt = currentPrompt(*runner);
    delete runner;
    // Deleted once, by its step.
    QVERIFY(prompt.isNull());
}

void TestGcodeProject::destroyedRightAfterReplacing()
{
    auto* runner = new GcodeProject;
    runner->runState(promptJob(QStringLiteral("first")));
    QTRY_VERIFY_WITH_TIMEOUT(currentPrompt(*runner), Timeout);
    QPointer<GPManualToolChange> prompt = currentPrompt(*runner);
    runner->runState(promptJob(QStringLiteral("second")));
    // The first machine is still waiting for its deferred deletion, and still owns the prompt.
    delete runner;
    QVERIFY(!prompt.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(prompt.isNull());
}

void TestGcodeProject::runLinesSendsThem()
{
    Link link;
    QVERIFY(link.open());
    GcodeProject runner;
    runner.runLines({QStringLiteral("G21 (mm)"), QStringLiteral("G0 X1 Y2"), QString()});
    QSignalSpy finished(runner.getCurrentState(), &QState::finished);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, Timeout);
    QCOMPARE(link.sim.receivedLines(), (QList<QByteArray>{"G21", "G0X1Y2", "G4 P0.01"}));
    QVERIFY(runner.isWidgetHidden());
}

void TestGcodeProject::promptsThatBarJogging_data()
{
    QTest::addColumn<bool>("asksForJogging");
    QTest::addColumn<bool>("barred");
    QTest::newRow("a prompt that waits, as a tool change does") << false << true;
    QTest::newRow("a prompt that asks for jogging, as the workpiece origin does") << true << false;
}

// Any runner of the program that shows a prompt of its job bars jogging, unless the prompt asks
// for it; an idle runner bars nothing, nor does a job that has ended at its last prompt (which
// stays in view).
void TestGcodeProject::promptsThatBarJogging()
{
    QFETCH(bool, asksForJogging);
    QFETCH(bool, barred);
    GcodeProject idle;
    GcodeProject runner;
    QVERIFY(!GcodeProject::anyPromptBarsJogging());
    auto* prompt = new InfoState;
    prompt->setAsksForJogging(asksForJogging);
    auto* top = new ProjectMainState;
    top->initMain({prompt});
    runner.runState(top);
    QTRY_VERIFY_WITH_TIMEOUT(currentPrompt(runner), Timeout);
    QCOMPARE(runner.asksForJogging(), asksForJogging);
    QCOMPARE(GcodeProject::anyPromptBarsJogging(), barred);
    QSignalSpy ended(top, &QState::finished);
    currentPrompt(runner)->getButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, Timeout);
    QVERIFY(!runner.isWidgetHidden());
    QVERIFY(!runner.asksForJogging());
    QVERIFY(!GcodeProject::anyPromptBarsJogging());
}

TEST_MAIN(TestGcodeProject)
#include "tst_GcodeProject.moc"
