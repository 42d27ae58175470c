// The work zero across resets of the controller, in the main window on an X display (an X server of
// its own), used as a user would, with the exact lines on the wire. After a reset Unlock makes the
// work frame again as it stood just before that reset, as it was made: the zero set before a job
// that ends in a reset comes back where the machine stopped; a new zero set after "$RST=#" comes
// back, not the one before it; a program in G55 with a tool length offset, stopped, unlocked and run
// again cuts where it cut before; a machine without homing switches unlocked with TEST keeps its
// zero across a stop. Where the zero cannot come back, the user is told to set it again.
// Screenshots of the window go to the temporary folder.
#include "MainWindowFixture.h"
#include "WorkPageFixture.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/jobs/ToolFixture.h"
#include "vantrell/app/MainWindow.h"

#include <QPushButton>

using namespace WorkPageFixture;

using MainWindowFixture::kitQueries;
using MainWindowFixture::UnlockIndex;
using MainWindowFixture::WorkIndex;

class TestWorkZeroScenario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void workZeroAfterReset_data();
    void workZeroAfterReset();
    void calibrateCancelledSaysNoHoming();
    void newZeroAfterResetLineComesBack();
    void programInG55RunsAgain();
    void testAfterStopWithoutHoming();
    void twoFixturesStoppedInTheFirst();
    void startupInchesRestoredAndReadBack();
};

namespace {

// How a job that waits at rest in a long dwell is ended from outside.
enum class Ending { ByItsLine, StopButton, LimitSwitch };

const QString NotKept = QStringLiteral(
    "The machine position was not kept across the reset, so the work zero could not be restored: set it again.");

// Sends a line straight through the link, as a console or macro line would go, and waits for its
// answer.
bool sendAndWait(const QByteArray& text)
{
    auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(GRBL::Message::GrblMessage::Queued);
    message->setData(text);
    Maschine::instance()->getSender()->writeMessage(message);
    return QTest::qWaitFor([&message] { return !message->getResponse().isEmpty(); }, Timeout)
           && message->getError() == 0;
}

// What Unlock sends to give back the zero set at machine (-1, -1, -1) on G54 after a job that
// moved to work (-20, -30) was stopped there: units and system stated, the G92 line, the frame
// read back.
const QByteArrayList RestoredZero{"$X", "$G", "G21", "G54", "G92X-20Y-30Z0", "$#", "$G", "$$", "G4 P0.01"};

// Where the machine stands while the job waits at rest in its dwell "G4 P60" (the dwell takes its
// time only with motion that takes time).
bool restingInDwell(GrblSimulator& sim)
{
    return QTest::qWaitFor([&sim] {
        return sim.receivedLines().contains("G4P60") && sim.state() == QLatin1String("Idle");
    }, Timeout);
}

} // namespace

void TestWorkZeroScenario::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    MainWindowFixture::prepareScenarios();
}

void TestWorkZeroScenario::cleanupTestCase()
{
    Maschine::shutdown();
}

// A case that failed half-way leaves its alert open: the next one starts without it.
void TestWorkZeroScenario::cleanup()
{
    clearAlert();
}

void TestWorkZeroScenario::workZeroAfterReset_data()
{
    QTest::addColumn<QString>("last"); // the program's last line
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<bool>("stopSaid");
    QTest::addColumn<QByteArrayList>("unlock"); // what Unlock sends after the kit board's queries
    QTest::addColumn<QStringList>("position");  // the work position shown after Unlock
    QTest::addColumn<QString>("unlockAlert");   // what the user is told by the unlock
    QTest::addColumn<QString>("button");        // the unlock page's button the user unlocks with
    const QByteArrayList restored{"$X", "$G", "G21", "G54", "G92X-20Y-30Z-4", "$#", "$G", "$$", "G4 P0.01"};
    const QStringList before{"-20.000", "-30.000", "-4.000"};
    // A move beyond travel: the controller answers no status query from its stop until the reset,
    // and the last report came while the machine still moved.
    QTest::newRow("soft limit") << "G0 X-400" << int(Ending::ByItsLine)
                                << "ALARM:2 — G-code motion target exceeds machine travel. Machine position safely "
                                   "retained. Alarm may be unlocked."
                                << false << restored << before << QString() << QStringLiteral("button_unlock");
    QTest::newRow("refused line") << "G5" << int(Ending::ByItsLine)
                                  << "Line 4: G5 — Unsupported or invalid g-code command found in block." << false
                                  << restored << before << QString() << QStringLiteral("button_unlock");
    QTest::newRow("stop") << "G4 P60" << int(Ending::StopButton) << QString() << true << restored << before
                          << QString() << QStringLiteral("button_unlock");
    // The position is lost: homing is asked for again, the work zero is G54's, and the user is
    // told to set it again.
    QTest::newRow("hard limit") << "G4 P60" << int(Ending::LimitSwitch)
                                << "ALARM:1 — Hard limit triggered. Machine position is likely lost due to sudden and "
                                   "immediate halt. Re-homing is highly recommended."
                                << false << QByteArrayList{"$$", "$H", "G4 P0.01"}
                                << QStringList{"9.000", "9.000", "4.000"} << NotKept << QStringLiteral("button_unlock");
    // The position was kept, but the user chose to home: the zero is not restored, and no word of a
    // lost position.
    QTest::newRow("stop, then calibrate manually")
        << "G4 P60" << int(Ending::StopButton) << QString() << true << QByteArrayList{"$$", "$H", "G4 P0.01"}
        << QStringList{"9.000", "9.000", "4.000"}
        << QStringLiteral("The machine was homed, so the work zero from before the reset was not restored: set it "
                          "again.")
        << QStringLiteral("pushButton_home");
}

// The work zero set on the G-code page before a job that ends in a reset: Unlock gives it back
// where the machine stopped, however the job ended (the reset cleared the G92 part of it, the
// stored G54 offset stayed), or asks for homing when the position was lost and says so.
void TestWorkZeroScenario::workZeroAfterReset()
{
    QFETCH(QString, last);
    QFETCH(int, ending);
    QFETCH(QString, alert);
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    w.sim.setSetting(20, 1);
    // Homed at machine (-1, -1, -1); the board keeps a G54 offset from earlier work.
    QVERIFY(sendAndWait("G10 L2 P1 X-10 Y-10 Z-5"));
    QVERIFY(w.setZeroHere());

    // Across and down at the machine's speed, then the last line once it has arrived.
    w.sim.setMotionTimeScale(1.0);
    QTemporaryDir dir;
    Interface* work = w.work();
    QVERIFY(openAndStart(work, writeProgram(dir, QStringLiteral("job.nc"),
                                            {"G0 X-20 Y-30", "G1 Z-4 F3000", "G4 P0", last})));
    if (Ending(ending) != Ending::ByItsLine) {
        QVERIFY(restingInDwell(w.sim));
        QCOMPARE(GrblSim::formatAxes(w.sim.machinePosition()), QByteArray("-21.000,-31.000,-5.000"));
        if (Ending(ending) == Ending::StopButton)
            QVERIFY(OwnWidgets::click(child<QToolButton>(work, "button_stop")));
        else
            w.sim.hitLimitSwitch();
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QCOMPARE(InfoDialog::instance()->isVisible() ? alertText() : QString(), alert);
    clearAlert();
    QTEST(child<QLabel>(w.window.get(), "label_stopped")->isVisible(), "stopSaid");
    QCOMPARE(GrblSim::formatAxes(w.sim.machinePosition()), QByteArray("-21.000,-31.000,-5.000"));

    // The user unlocks once the controller has answered the reset.
    QTRY_VERIFY_WITH_TIMEOUT(Maschine::instance()->getSender()->getStatus()->isBannerSeen(), Timeout);
    w.sim.setMotionTimeScale(0);
    w.sim.clearRecords();
    QFETCH(QString, button);
    QVERIFY(w.unlockWith(button.toLatin1().constData()));
    QFETCH(QByteArrayList, unlock);
    QCOMPARE(w.sim.receivedLines().mid(0, 4 + unlock.size()), kitQueries() + unlock);
    QFETCH(QStringList, position);
    Mode_Gcode* page = gcodePage(work);
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), position, Timeout);
    QCOMPARE(QString::fromLatin1(GrblSim::formatAxes(GrblSim::subtract(w.sim.machinePosition(), w.sim.workOffset()))),
             position.join(QLatin1Char(',')));
    QFETCH(QString, unlockAlert);
    QCOMPARE(InfoDialog::instance()->isVisible() ? alertText() : QString(), unlockAlert);
    QVERIFY(!w.sim.overflowed());
    screenshot(w.window.get(), qPrintable(QStringLiteral("vantrell-zero-after-%1.png").arg(QTest::currentDataTag())));
}

// A job stopped in its dwell, then Calibrate manually, and Cancel while the machine homes: the
// homing was stopped, and nothing says the machine was homed. The zero is not restored; the next
// unlock homes and says why it is not.
void TestWorkZeroScenario::calibrateCancelledSaysNoHoming()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    QVERIFY(w.setZeroHere());
    QTemporaryDir dir;
    QVERIFY(w.jobStoppedInDwell(dir));
    clearAlert();

    // A homing that takes minutes here.
    w.sim.setMotionTimeScale(100);
    w.click("pushButton_home");
    QTRY_COMPARE_WITH_TIMEOUT(w.sim.state(), QStringLiteral("Home"), Timeout);
    QCOMPARE(w.page(), int(MainWindowFixture::WaitIndex));
    QVERIFY(!InfoDialog::instance()->isVisible());
    w.click("pushButton_cancel_unlock");
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(InfoDialog::instance()->isVisible(), Timeout);
    QCOMPARE(alertText(), QStringLiteral("The homing was stopped: the controller was reset during its homing cycle "
                                         "(ALARM:6), so the machine is not homed."));
    QVERIFY(!child<QLabel>(w.window.get(), "label_stopped")->isVisible());
    QCOMPARE(w.sim.receivedRealtime().count('!'), 0);
    screenshot(w.window.get(), "vantrell-calibrate-cancelled.png");
    clearAlert();

    QTRY_VERIFY_WITH_TIMEOUT(Maschine::instance()->getSender()->getStatus()->isBannerSeen(), Timeout);
    w.sim.setMotionTimeScale(0);
    w.sim.clearRecords();
    QVERIFY(w.unlockWith("button_unlock"));
    QCOMPARE(w.sim.receivedLines(), (kitQueries() + QByteArrayList{"$$", "$H", "G4 P0.01"}));
    QCOMPARE(InfoDialog::instance()->isVisible() ? alertText() : QString(), NotKept);
}

// "$RST=#" resets the controller; a new zero set afterwards, a job stopped: Unlock gives back the
// new zero, the one that stood just before the stop's reset, not the one from before "$RST=#".
void TestWorkZeroScenario::newZeroAfterResetLineComesBack()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    // Homed at (-1, -1, -1): a zero there, then the stored offsets cleared by "$RST=#", typed.
    QVERIFY(w.setZeroHere());
    QVERIFY(w.enterConsoleLine(QStringLiteral("$RST=#")));
    Mode_Gcode* page = gcodePage(w.work());
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"-1.000", "-1.000", "-1.000"}), Timeout);
    // Elsewhere, a new zero.
    QVERIFY(w.enterConsoleLine(QStringLiteral("G53 G0 X-61 Y-61 Z-11")));
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"-61.000", "-61.000", "-11.000"}), Timeout);
    QVERIFY(w.setZeroHere());
    QTemporaryDir dir;
    QVERIFY(w.jobStoppedInDwell(dir));
    QVERIFY(w.unlockWith("button_unlock"));
    QCOMPARE(w.sim.receivedLines(), (kitQueries() + RestoredZero));
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"-20.000", "-30.000", "0.000"}), Timeout);
    QCOMPARE(GrblSim::formatAxes(w.sim.workOffset()), QByteArray("-61.000,-61.000,-11.000"));
    QVERIFY(!InfoDialog::instance()->isVisible());
    screenshot(w.window.get(), "vantrell-zero-after-rst.png");
}

// A program in G55 with a tool length offset, stopped in the middle, unlocked and run again from
// the start: the unlock selects G55 and sets the tool length offset again (no G92), so the program
// cuts at the same machine positions as it did before the stop; the page shows G55.
void TestWorkZeroScenario::programInG55RunsAgain()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    QVERIFY(sendAndWait("G10 L2 P2 X-50 Y-40 Z-20"));
    QTemporaryDir dir;
    const QString program = writeProgram(dir, QStringLiteral("g55.nc"),
                                         {"G55", "G43.1 Z-3", "G0 X10 Y10", "G1 Z-1 F300", "G1 X20 F300", "G4 P60"});
    // The cut ends at G55 (-50, -40, -20) + work (20, 10, -1) + tool length -3 on Z.
    const QByteArray cutEnd("-30.000,-30.000,-24.000");
    w.sim.setMotionTimeScale(0.1);
    QVERIFY(openAndStart(w.work(), program));
    QVERIFY(restingInDwell(w.sim));
    QCOMPARE(GrblSim::formatAxes(w.sim.machinePosition()), cutEnd);
    QVERIFY(w.stopJob());

    w.sim.setMotionTimeScale(0);
    w.sim.clearRecords();
    QVERIFY(w.unlockWith("button_unlock"));
    QCOMPARE(InfoDialog::instance()->isVisible() ? alertText() : QString(), QString());
    QCOMPARE(w.sim.receivedLines(),
             (kitQueries() + QByteArrayList{"$X", "$G", "G21", "G55", "G43.1Z-3", "$#", "$G", "$$", "G4 P0.01"}));
    Mode_Gcode* page = gcodePage(w.work());
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(page, "label_4")->text(), QStringLiteral("G55"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"20.000", "10.000", "-1.000"}), Timeout);
    screenshot(w.window.get(), "vantrell-g55-after-stop.png");

    w.sim.clearRecords();
    w.sim.setMotionTimeScale(0.1);
    QVERIFY(openAndStart(w.work(), program));
    QVERIFY(restingInDwell(w.sim));
    QCOMPARE(GrblSim::formatAxes(w.sim.machinePosition()), cutEnd);
    QCOMPARE(GrblSim::formatAxes(w.sim.workOffset()), QByteArray("-50.000,-40.000,-23.000"));
    QVERIFY(w.stopJob());
    QVERIFY(!w.sim.overflowed());
}

// A machine without homing switches ("$22=0") unlocked with TEST: a confirmed stop keeps its
// position, so TEST after the stop gives the zero back.
void TestWorkZeroScenario::testAfterStopWithoutHoming()
{
    MainWindowFixture::Window w;
    w.sim.setSetting(22, 0);
    QVERIFY(w.started && w.settled && QTest::qWaitForWindowExposed(w.window.get()));
    QVERIFY(w.unlockWithTest());
    QTest::mouseClick(child(w.work(), "button_gcode"), Qt::LeftButton);
    QVERIFY(w.sim.receivedLines().contains("$X"));
    QVERIFY(sendAndWait("G0 X-1 Y-1 Z-1"));
    QVERIFY(w.setZeroHere());
    QTemporaryDir dir;
    QVERIFY(w.jobStoppedInDwell(dir));
    QVERIFY(w.unlockWithTest());
    QCOMPARE(w.sim.receivedLines(), (kitQueries() + RestoredZero));
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(gcodePage(w.work())), (QStringList{"-20.000", "-30.000", "0.000"}),
                              Timeout);
    QCOMPARE(GrblSim::formatAxes(w.sim.machinePosition()), QByteArray("-21.000,-31.000,-1.000"));
    QVERIFY(!InfoDialog::instance()->isVisible());
}

// A program cuts a part in G54, on the zero set with G92 from the console, then selects G55 for a
// second part. The controller reads "G55" while the first part still cuts, and reports the G55
// offset at once; it answers it only once the first part is done. Stopped in between, the frame
// it holds is not known: Unlock restores nothing (it folds no G55 offset into G92 under G54) and
// says to set the zero again. Set again where it was, the program cuts both parts where it would
// have without the stop.
void TestWorkZeroScenario::twoFixturesStoppedInTheFirst()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    QVERIFY(sendAndWait("G10 L2 P1 X-10 Y-10 Z-5"));
    QVERIFY(sendAndWait("G10 L2 P2 X-50 Y-40 Z-20"));
    // Homed at machine (-1, -1, -1): the zero there, G92 on G54.
    QVERIFY(w.setZeroHere());
    QTemporaryDir dir;
    const QString program = writeProgram(dir, QStringLiteral("fixtures.nc"),
                                         {"G0 X-10 Y-10", "G1 Z-1 F300", "G1 X-40 F300", "G0 Z5", "G55",
                                          "G0 X10 Y10", "G1 Z-1 F300", "G1 X20 F300", "G4 P60"});
    GRBL::Status* status = Maschine::instance()->getSender()->getStatus();
    // The stop is confirmed however slowly a loaded machine serves the simulator's timers.
    w.sim.setHoldDeceleration(0);
    w.sim.setMotionTimeScale(1.0);
    QVERIFY(openAndStart(w.work(), program));
    // The G55 offset plus G92 is reported while the first part still cuts, "G55" unanswered.
    QTRY_VERIFY_WITH_TIMEOUT(status->getWco() == QVector3D(-41, -31, -16) && w.sim.state() == QLatin1String("Run"),
                             Timeout);
    QCOMPARE(status->workFrame().system(), 0);
    QVERIFY(w.stopJob());
    QCOMPARE(InfoDialog::instance()->isVisible() ? alertText() : QString(), QString());
    w.sim.clearRecords();

    w.sim.setMotionTimeScale(0);
    QVERIFY(w.unlockWith("button_unlock"));
    QCOMPARE(w.sim.receivedLines(), (kitQueries() + QByteArrayList{"$X", "$$", "G4 P0.01"}));
    QCOMPARE(InfoDialog::instance()->isVisible() ? alertText() : QString(),
             QStringLiteral("The work zero could not be restored after the reset: a line that changes it had not "
                            "been answered when the controller was reset. Set it again."));
    clearAlert();
    // G54 as the reset left it: its stored offset alone.
    QCOMPARE(GrblSim::formatAxes(w.sim.workOffset()), QByteArray("-10.000,-10.000,-5.000"));
    Mode_Gcode* page = gcodePage(w.work());
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(page, "label_4")->text(), QStringLiteral("G54"), Timeout);
    screenshot(w.window.get(), "vantrell-two-fixtures-stopped.png");

    // The zero set again where it was; the program run again to its end.
    QVERIFY(w.enterConsoleLine(QStringLiteral("G53 G0 X-1 Y-1 Z-1")));
    QTRY_COMPARE_WITH_TIMEOUT(GrblSim::formatAxes(w.sim.machinePosition()), QByteArray("-1.000,-1.000,-1.000"),
                              Timeout);
    QVERIFY(w.setZeroHere());
    w.sim.setMotionTimeScale(0.1);
    QVERIFY(openAndStart(w.work(), program));
    // The second part's cut ends at G55 (-50, -40, -20) + G92 (9, 9, 4) + work (20, 10, -1).
    QTRY_COMPARE_WITH_TIMEOUT(GrblSim::formatAxes(w.sim.machinePosition()), QByteArray("-21.000,-21.000,-17.000"),
                              Timeout);
    QCOMPARE(GrblSim::formatAxes(w.sim.workOffset()), QByteArray("-41.000,-31.000,-16.000"));
    QVERIFY(w.stopJob());
    QVERIFY(!w.sim.overflowed());
}

// "$N0=G20" stored: the stop's reset leaves the controller idle and it runs the line, so it is in
// inches when Unlock restores the frame. The restore states millimetres and G54, sets the tool
// length offset and G92 in them, reads the frame back (equal), and puts inches back.
void TestWorkZeroScenario::startupInchesRestoredAndReadBack()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    QVERIFY(sendAndWait("$N0=G20"));
    QVERIFY(sendAndWait("G21"));
    QVERIFY(sendAndWait("G43.1 Z-3"));
    QVERIFY(w.setZeroHere());
    QTemporaryDir dir;
    QVERIFY(w.jobStoppedInDwell(dir));
    QVERIFY(w.sim.parserState().contains(" G20 "));
    QVERIFY(w.unlockWith("button_unlock"));
    QCOMPARE(w.sim.receivedLines(), (kitQueries() + QByteArrayList{"$X", "$G", "G21", "G54", "G43.1Z-3",
                                                                    "G92X-20Y-30Z0", "$#", "$G", "G20", "$$",
                                                                    "G4 P0.01"}));
    QCOMPARE(InfoDialog::instance()->isVisible() ? alertText() : QString(), QString());
    // Homed at (-1, -1, -1) with the zero there: G92 (-1, -1, 2) and the tool length offset -3.
    QCOMPARE(GrblSim::formatAxes(w.sim.workOffset()), QByteArray("-1.000,-1.000,-1.000"));
    QCOMPARE(QString::fromLatin1(GrblSim::formatAxes(GrblSim::subtract(w.sim.machinePosition(), w.sim.workOffset()))),
             QStringLiteral("-20.000,-30.000,0.000"));
    QVERIFY(w.sim.parserState().contains(" G20 "));
    screenshot(w.window.get(), "vantrell-startup-inches-restored.png");
}

VANTRELL_WINDOW_TEST_MAIN(TestWorkZeroScenario)

#include "tst_WorkZeroScenario.moc"
