// Whole programs with tool changes against the simulated controller: two manual changes with
// height measurement whose prompts the test answers, spindle and coolant off while the tool is
// changed and measured, the offsets applied and the modal state restored, spindle and coolant
// on again (mist and flood on: a report of twelve words); and the automatic changer's keys
// through a job, and after a fetch that fails.
#include "tests/support/TestMain.h"
#include "ToolFixture.h"
#include "vantrell/jobs/DialogCheckToolChange.h"
#include "vantrell/jobs/GetToolState.h"
#include "vantrell/jobs/ManualToolChangeState.h"
#include "vantrell/jobs/RestoreToolStates.h"
#include "vantrell/jobs/ParkToolState.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/jobs/ToolProbeState.h"

using namespace ToolFixture;

namespace {

// The entries of one kind of step.
QStringList entriesOf(const QStringList& entries, const QString& step)
{
    QStringList found;
    for (const QString& entry : entries)
        if (entry.startsWith(step))
            found.append(entry);
    return found;
}

// The spindle, coolant and speed words of a parser-state report, "M3 M7 M8 S1000".
QString spindleAndCoolant(const QByteArray& report)
{
    QStringList words;
    for (const QString& word : QString::fromLatin1(report).remove('[').remove(']').split(QLatin1Char(' ')))
        if (word.startsWith(QLatin1Char('M')) || word.startsWith(QLatin1Char('S')))
            words.append(word);
    return words.join(QLatin1Char(' '));
}

// The changer's keys as "current tool, state".
QString changerKeys()
{
    return VantrellSettings::toolchangeCurrenttool() + QStringLiteral(", ") + VantrellSettings::toolchangeState();
}

// The linked controller with $132 read, and the tool-change settings of the set-up.
struct Run : ToolRun
{
    bool open(int methode, bool autoHeight)
    {
        writeSetup(methode, autoHeight);
        VantrellSettings::writeTool(QStringLiteral("2"), QStringLiteral("roughing cutter"), QStringLiteral("G0 X20"),
                                    QStringLiteral("G0 X21"));
        VantrellSettings::setPreGcode(QString());
        VantrellSettings::setPostGcode(QString());
        return link.open() && readSettingsAndBuildPage();
    }
};

} // namespace

class TestToolChangeRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void manualChangesWithHeight();
    void changeBelowClearance_data();
    void changeBelowClearance();
    void automaticChangerKeys();
    void interruptedFetchAsksForState();
};

void TestToolChangeRun::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestToolChangeRun::manualChangesWithHeight()
{
    Run run;
    QVERIFY(run.open(SettingsToolChange::Sensor, true));
    ModelGcode model;
    load(model, {"G21 G90", "M3 S1000", "M8", "M7", "G91 G1 X1 F200", "T2 M6 (roughing)", "G1 X1",
                 "T3 M06 (finishing)", "G1 X1", "M5 M9"});
    // The first tool touches the sensor at -41.5, tool 2 at -40.25, tool 3 at -42.
    QList<double> contacts{-41.5, -40.25, -42};
    // The machine as each change prompt shows and each probe begins, and as the program goes on
    // after each restore (every line before the step entered has been answered).
    QStringList whileChanging;
    QStringList afterRestore;
    bool restored = false;
    Transcript transcript(run.runner, run.link.sim);
    transcript.onEntered = [&](ProjectState* step) {
        const QString machine = spindleAndCoolant(run.link.sim.parserState());
        if (restored)
            afterRestore.append(machine);
        restored = qobject_cast<RestoreToolStates*>(step);
        if (qobject_cast<ToolProbeState*>(step))
            run.link.sim.setProbeContactZ(contacts.takeFirst());
        if (qobject_cast<ToolProbeState*>(step) || qobject_cast<ManualToolChangeState*>(step))
            whileChanging.append(QString::fromLatin1(step->metaObject()->className()) + QStringLiteral(": ") + machine);
    };
    QVERIFY(transcript.run(model.getMainState(-1)));
    const QStringList entries = transcript.entries();

    // Every row answered; the prompts in order, each change naming its tool and comment.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(status(model, row), QStringLiteral("ok"));
    const QStringList prompts = entriesOf(entries, QStringLiteral("InfoState")) + entriesOf(entries, QStringLiteral("Manual"));
    QCOMPARE(prompts.size(), 3);
    QVERIFY(prompts.at(0).endsWith(QStringLiteral("[Workpiece origin / First clamp a tool.\nSet the workpiece origin\n"
                                                   "Afterwards continue with the heigth measurement / heigth measurement]")));
    QVERIFY2(prompts.at(1).endsWith(QStringLiteral("[Werkzeug / Change to Tool T2 \n\n Note:\nroughing cutter\n\n"
                                                   "Comment:\n(roughing) / Zur dd Toolvermessung]")),
             qPrintable(prompts.at(1)));
    QVERIFY(prompts.at(2).contains(QStringLiteral("Change to Tool T3 \n\n Note:\n6 mm end mill\n\nComment:\n(finishing)")));

    // Three probes from the sensor; each later tool measured against the first.
    QCOMPARE(run.link.sim.receivedLines().count("G38.2 F300 G91 Z-50"), 3);
    QCOMPARE(entriesOf(entries, QStringLiteral("SetToolOffsetState")),
             (QStringList{"SetToolOffsetState: G54 G17 G90 G21 | G43.1 Z1.25 | G4 P0.01",
                          "SetToolOffsetState: G54 G17 G90 G21 | G43.1 Z-0.5 | G4 P0.01"}));

    // The state before each change, twelve words with mist and flood, comes back: the second
    // coolant word in a line of its own.
    QCOMPARE(run.settings->getModalState().size(), 12);
    QCOMPARE(entriesOf(entries, QStringLiteral("RestoreToolStates")),
             (QStringList{"RestoreToolStates: G54G17G21G90G94M5M9F0S0 | G4 P0.01",
                          // After each change: up, the frame, spindle and coolant on (the program has
                          // not said where the tool is: no move across, none down), then its modes
                          // and feed with its motion mode.
                          "RestoreToolStates: G53 G0 Z0 | G54G17G21 | M3M7S1000 | M8 | G1G91G94F200 | G4 P0.01",
                          "RestoreToolStates: G53 G0 Z0 | G54G17G21 | M3M7S1000 | M8 | G1G91G94F200 | G4 P0.01"}));
    // The spindle and both coolants were off before the machine moved to the change position,
    // while the prompt showed and while the tool was measured; the restore switched them on
    // again before the program went on.
    QCOMPARE(whileChanging, (QStringList{"FirstToolProbeState: M5 M9 S0", "ManualToolChangeState: M5 M9 S1000",
                                         "ToolProbeState: M5 M9 S1000",
                                         "ManualToolChangeState: M5 M9 S1000", "ToolProbeState: M5 M9 S1000"}));
    QCOMPARE(afterRestore, (QStringList{"M5 M9 S0", "M3 M7 M8 S1000", "M3 M7 M8 S1000"}));
    QCOMPARE(entriesOf(entries, QStringLiteral("GcodeState")).mid(3, 1),
             QStringList{"GcodeState: M5 | M9 | G54 G17 G90 G21 | G0 G53 Z0 | G53 G0 Z0 | G53 X10 Y20 | G53 G0 Z-5 | "
                         "G4 P0.01"});
    // The program resumed in relative distances: the G1 X1 after the last change went on from
    // the sensor at machine X 30.
    QTRY_COMPARE_WITH_TIMEOUT(run.link.sender.getStatus()->getMPos().x(), 31.0f, Timeout);
    // The closing park step had no tool to park (a manual change records none).
    QCOMPARE(entriesOf(entries, QStringLiteral("ParkToolState")), QStringList{"ParkToolState: G4 P0.01"});
    QVERIFY(run.runner.isWidgetHidden());
}

void TestToolChangeRun::changeBelowClearance_data()
{
    QTest::addColumn<int>("methode");
    // The steps between the lines before the M6 and the return: what each method does.
    QTest::addColumn<QStringList>("change");
    QTest::newRow("manual")
        << int(SettingsToolChange::Sensor)
        << QStringList{"DelayState", "GrblParseState: $G | G4 P0.01", "DelayState",
                       "GcodeState: M5 | M9 | G54 G17 G90 G21 | G0 G53 Z0 | G53 G0 Z0 | G53 X10 Y20 | G53 G0 Z-30 | "
                       "G4 P0.01",
                       "ManualToolChangeState [Werkzeug / Change to Tool T2 \n\n Note:\nroughing cutter\n\nComment:\n / "
                       "Continue]"};
    QTest::newRow("automatic")
        << int(SettingsToolChange::Automatic)
        << QStringList{"DelayState", "GrblParseState: $G | G4 P0.01", "DelayState", "ParkToolState: G4 P0.01",
                       "GetToolState: M5 | M9 | G54G17G90G21 | G53G0Z0 | G53G0X-10Y-10 | G53G0Z-40 | G4 P0.01 | "
                       "G4 P0.01"};
}

// The change position (machine Z -30, the holder of the changer at -40) lies below the program's
// clearance (Z5 in a work system whose zero stands at machine Z -20, so machine Z -15). After the
// change the tool goes back up, across to where the program left it, starts spindle and coolant
// there and goes down to Z5 before the program's next rapid, which so runs at the clearance.
void TestToolChangeRun::changeBelowClearance()
{
    QFETCH(int, methode);
    QFETCH(QStringList, change);
    Run run;
    QVERIFY(run.open(methode, false));
    VantrellSettings::setToolchangeManual(Axis::Z, QStringLiteral("-30"));
    VantrellSettings::setToolGcode(QStringLiteral("2"), QStringLiteral("G53 G0 Z0\nG53 G0 X-10 Y-10\nG53 G0 Z-40"));
    // Parking it at the job's end moves nothing, so that the end shows where the program left it.
    VantrellSettings::setToolGcodeStore(QStringLiteral("2"), QString());
    VantrellSettings::setPreGcode(QStringLiteral("G10 L2 P1 X100 Y50 Z-20"));
    ModelGcode model;
    load(model, {"G21 G90 G54", "M3 S12000", "M8", "G0 Z5", "G0 X10 Y10", "G1 Z-1 F300", "G1 X20 F800", "G0 Z5",
                 "T2 M6", "G0X40Y40"});
    // Spindle and coolant as the program goes on after the return.
    QString machineAfterReturn;
    bool changed = false;
    bool returned = false;
    Transcript transcript(run.runner, run.link.sim);
    transcript.onEntered = [&](ProjectState* step) {
        if (returned && machineAfterReturn.isEmpty())
            machineAfterReturn = spindleAndCoolant(run.link.sim.parserState());
        changed = changed || qobject_cast<ManualToolChangeState*>(step) || qobject_cast<GetToolState*>(step);
        returned = changed && qobject_cast<RestoreToolStates*>(step);
    };
    QVERIFY(transcript.run(model.getMainState(-1)));
    const QStringList entries = transcript.entries();

    const int changeAt = entries.indexOf(
        QStringLiteral("GcodeState: G21G90G54 | M3S12000 | M8 | G0Z5 | G0X10Y10 | G1Z-1F300 | G1X20F800 | G0Z5 | T2 | G4 P0.01"));
    QVERIFY2(changeAt > 0, qPrintable(entries.join(QLatin1Char('\n'))));
    QCOMPARE(entries.mid(changeAt + 1, change.size()), change);
    QCOMPARE(entries.mid(changeAt + 1 + change.size(), 2),
             (QStringList{// Up, the program's frame, across at the top, spindle and coolant on above the place,
                          // down at rapid as the program came there, its modes and feed again.
                          "RestoreToolStates: G53 G0 Z0 | G54G17G21 | G90 G0 X20 Y10 | M3M8S12000 | G90 G0 Z5 | "
                          "G0G90G94F800 | G4 P0.01",
                          "GcodeState: G0X40Y40 | G4 P0.01"}));
    QCOMPARE(machineAfterReturn, QStringLiteral("M3 M8 S12000"));
    // The rapid ran at the clearance: machine Z -15, not the change height.
    QTRY_COMPARE_WITH_TIMEOUT(run.link.sender.getStatus()->getMPos(), QVector3D(140, 90, -15), Timeout);
}

void TestToolChangeRun::automaticChangerKeys()
{
    Run run;
    QVERIFY(run.open(SettingsToolChange::Automatic, false));
    VantrellSettings::setToolchangeCurrenttool(QStringLiteral("4"));
    ModelGcode model;
    load(model, {"G0 X1", "T3 M6", "G0 X2"});
    ProjectMainState* top = model.getMainState(-1);
    // The keys as each park or fetch step is entered and as it finishes.
    QStringList keys;
    Transcript transcript(run.runner, run.link.sim);
    transcript.onEntered = [&keys](ProjectState* step) {
        if (qobject_cast<ToolChangerState*>(step))
            keys.append(QString::fromLatin1(step->metaObject()->className()) + QStringLiteral(" entered: ") + changerKeys());
    };
    const QList<ToolChangerState*> changer = top->findChildren<ToolChangerState*>();
    for (ToolChangerState* step : changer)
        connect(step, &QState::finished, [&keys, step] {
            keys.append(QString::fromLatin1(step->metaObject()->className()) + QStringLiteral(" done: ") + changerKeys());
        });
    QVERIFY(transcript.run(top));

    QCOMPARE(keys, (QStringList{// The start parks tool 4; the start tool is announced, not fetched.
                                "ParkToolState entered: 4, unkown", "ParkToolState done: , ",
                                // The change: nothing to park, and nothing moves; tool 3 fetched.
                                "ParkToolState entered: , ", "ParkToolState done: , ",
                                "GetToolState entered: 3, unkown", "GetToolState done: 3, ",
                                // The job's end parks tool 3.
                                "ParkToolState entered: 3, unkown", "ParkToolState done: , "}));
    const QStringList entries = transcript.entries();
    QCOMPARE(entriesOf(entries, QStringLiteral("ParkToolState")),
             (QStringList{"ParkToolState: M5 | M9 | G54G17G90G21 | G0X41 | G4 P0.01 | G4 P0.01",
                          "ParkToolState: G4 P0.01",
                          "ParkToolState: M5 | M9 | G54G17G90G21 | G0X31 | G4 P0.01 | G4 P0.01"}));
    QCOMPARE(entriesOf(entries, QStringLiteral("GetToolState")),
             QStringList{"GetToolState: M5 | M9 | G54G17G90G21 | G0X30 | G4 P0.01 | G4 P0.01"});
    QCOMPARE(run.settings->getNextTool(), QStringLiteral("3"));
    run.settings->checkToolChangerState();
    QVERIFY(!run.settings->findChild<DialogCheckToolChange*>()->isVisible());
}

void TestToolChangeRun::interruptedFetchAsksForState()
{
    Run run;
    QVERIFY(run.open(SettingsToolChange::Automatic, false));
    // Tool 3's fetch G-code fails on the controller.
    VantrellSettings::setToolGcode(QStringLiteral("3"), QStringLiteral("G0 X30\nM100"));
    ModelGcode model;
    load(model, {"T3 M6", "G0 X2"});
    ProjectMainState* top = model.getMainState(-1);
    const int userSpace = run.link.userSpace.count();
    run.runner.runState(top);

    // The error stops the machine. The controller still answered the marker after the refused
    // line, but the move did not complete: the changer's state stays unknown.
    QTRY_VERIFY_WITH_TIMEOUT(run.link.sim.receivedRealtime().contains('\x18'), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(run.link.userSpace.count() > userSpace, Timeout);
    QCOMPARE(changerKeys(), QStringLiteral("3, unkown"));
    // The next time the work page opens, the user is asked where the tool is.
    auto* dialog = run.settings->findChild<DialogCheckToolChange*>();
    run.settings->checkToolChangerState();
    QVERIFY(dialog->isVisible());
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_spindle"))->click();
    QCOMPARE(changerKeys(), QStringLiteral("3, "));
    // The next job's start parks tool 3; its closing park step then has none to park.
    const int unlocked = run.link.mainSpace.count();
    run.link.sender.unlock(true);
    QTRY_VERIFY_WITH_TIMEOUT(run.link.mainSpace.count() > unlocked, Timeout);
    run.link.sim.clearRecords();
    ModelGcode next;
    load(next, {"G0 X1"});
    Transcript transcript(run.runner, run.link.sim);
    QVERIFY(transcript.run(next.getMainState(-1)));
    QCOMPARE(entriesOf(transcript.entries(), QStringLiteral("ParkToolState")),
             (QStringList{"ParkToolState: M5 | M9 | G54G17G90G21 | G0X31 | G4 P0.01 | G4 P0.01", "ParkToolState: G4 P0.01"}));
    // A job without a change leaves the changer's state known: the check stays quiet.
    QCOMPARE(changerKeys(), QStringLiteral(", "));
    run.settings->checkToolChangerState();
    QVERIFY(!dialog->isVisible());
}

TEST_MAIN(TestToolChangeRun)
#include "tst_ToolChangeRun.moc"
