// The main window against the simulated controller: the unlock, wait and work pages following the
// connection, Unlock, Calibrate manually, TEST and Cancel, the reset of running jobs on a fall-back,
// the door's cycle start, the soft reset on close and the tool-changer check on the work page.
// (Every page and dialog in every language: tst_EveryPageWhole.)
#include "tests/support/TestMain.h"
#include "MainWindowFixture.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/MachineButton.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/jobs/DialogCheckToolChange.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QThreadPool>

using namespace MainWindowFixture;

namespace {

int countByte(const QByteArray& bytes, char byte)
{
    return int(bytes.count(byte));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void cleanupTestCase();

    void startsOnTheUnlockPage();
    void unlockShowsWaitThenWorkPage();
    void homedMachineUnlocksWithoutHoming();
    void calibrateAlwaysHomes();
    void testShowsWorkPageAtOnce();
    void testWithoutMachineOpensTheSelector();
    void cancelSoftResets();
    void fallBackResetsRunningJob();
    void stopWhileDwellWaitsEndsJob_data();
    void stopWhileDwellWaitsEndsJob();
    void closingWritesSoftReset();
    void closedDoorIsResumed();
    void workPageChecksToolChanger();
};

void TestMainWindow::cleanup()
{
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

void TestMainWindow::cleanupTestCase()
{
    Maschine::shutdown();
    // The pools' idle workers (the 3D preview's, the 3D view's frame jobs) end now, not at their
    // expiry: one ending while LeakSanitizer stops every thread at exit crashed its tracer.
    WorkPool::instance()->waitForDone();
    QThreadPool::globalInstance()->waitForDone();
}

void TestMainWindow::startsOnTheUnlockPage()
{
    Window w;
    QCOMPARE(w.page(), int(UnlockIndex));
    QCOMPARE(w.animation(), QMovie::NotRunning);
    QCOMPARE(w.window->windowTitle(), QStringLiteral("Vantrell"));
    QVERIFY(Maschine::instance()->getSender());
    QCOMPARE(InfoDialog::mainWindow(), w.window.get());
    QVERIFY(w.sim.receivedLines().isEmpty());
}

void TestMainWindow::unlockShowsWaitThenWorkPage()
{
    Window w;
    QVERIFY(w.started && w.settled);
    QList<int> pages;
    QObject::connect(child<QStackedWidget>(w.window.get(), "stackedWidget"), &QStackedWidget::currentChanged,
                     w.window.get(), [&pages](int index) { pages.append(index); });
    w.click("button_unlock");
    QCOMPARE(w.page(), int(WaitIndex));
    QCOMPARE(w.animation(), QMovie::Running);

    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(WorkIndex), Timeout);
    QCOMPARE(pages, (QList<int>{WaitIndex, WorkIndex}));
    QCOMPARE(w.animation(), QMovie::NotRunning);
    // A newly chosen machine is homed.
    QVERIFY(w.sim.receivedLines().contains("$H"));
    QVERIFY(!w.sim.receivedLines().contains("$X"));
}

void TestMainWindow::homedMachineUnlocksWithoutHoming()
{
    Window w;
    QVERIFY(w.unlockWith("button_unlock"));
    QVERIFY(w.backToUnlockPage());
    w.sim.clearRecords();

    // The machine chosen before stays (no new choice) and is still homed.
    QVERIFY(w.unlockWith("button_unlock"));
    QVERIFY(w.sim.receivedLines().contains("$X"));
    QVERIFY(!w.sim.receivedLines().contains("$H"));
}

void TestMainWindow::calibrateAlwaysHomes()
{
    Window w;
    QVERIFY(w.unlockWith("button_unlock"));
    QVERIFY(w.backToUnlockPage());
    w.sim.clearRecords();

    QVERIFY(w.unlockWith("pushButton_home"));
    QVERIFY(w.sim.receivedLines().contains("$H"));
    QVERIFY(!w.sim.receivedLines().contains("$X"));
}

void TestMainWindow::testShowsWorkPageAtOnce()
{
    Window w;
    QSignalSpy mainSpace(Maschine::instance()->getSender(), &GRBL::GrblSender::emitMainSpace);
    w.click("TestUnlock");
    QCOMPARE(w.page(), int(WorkIndex));

    // The unlock runs behind the work page, in test mode: no homing.
    QVERIFY(mainSpace.wait(Timeout));
    QCOMPARE(w.page(), int(WorkIndex));
    QVERIFY(w.sim.receivedLines().contains("$X"));
    QVERIFY(!w.sim.receivedLines().contains("$H"));
}

void TestMainWindow::testWithoutMachineOpensTheSelector()
{
    Window w;
    // Two candidates: the choice needs the user.
    Window::offerPort(w.sim.ptyPath() + QStringLiteral(":/dev/vantrell-absent"));
    w.click("TestUnlock");
    QCOMPARE(w.page(), int(WorkIndex));
    MachineSelector* selector = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<MachineSelector*>(top))
            if (found->isVisible())
                selector = found;
    QVERIFY(selector);
    QVERIFY(w.sim.receivedLines().isEmpty());

    // The machine clicked later is unlocked from the wait page, still in test mode.
    MachineButton* board = nullptr;
    for (MachineButton* button : selector->findChildren<MachineButton*>())
        if (button->text() == w.sim.ptyPath())
            board = button;
    QVERIFY(board);
    board->click();
    QVERIFY(!selector->isVisible());
    QCOMPARE(w.page(), int(WaitIndex));
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(WorkIndex), Timeout);
    QVERIFY(w.sim.receivedLines().contains("$X"));
    QVERIFY(!w.sim.receivedLines().contains("$H"));
}

void TestMainWindow::cancelSoftResets()
{
    Window w;
    QVERIFY(w.settled);
    // Slow answers keep the unlock sequence running while Cancel is pressed.
    w.sim.setReplyLatency(300);
    QSignalSpy reset(w.window.get(), &MainWindow::signal_reset);
    w.click("button_unlock");
    QCOMPARE(w.page(), int(WaitIndex));
    QTRY_VERIFY_WITH_TIMEOUT(!w.sim.receivedLines().isEmpty(), Timeout);

    w.click("pushButton_cancel_unlock");
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(countByte(w.sim.receivedRealtime(), '\x18') == 1, Timeout);
    QCOMPARE(w.animation(), QMovie::NotRunning);
    QCOMPARE(reset.count(), 1);
}

void TestMainWindow::fallBackResetsRunningJob()
{
    Window w;
    QTemporaryDir dir;
    QVERIFY(w.unlockWith("button_unlock"));
    child<QToolButton>(w.work(), "button_gcode")->click();
    Mode_Gcode* page = gcodePage(w.work());
    QVERIFY(loadProgram(page, writeProgram(dir, QStringLiteral("slow.nc"), {QStringLiteral("G1 X200 F10")})));
    w.sim.setMotionTimeScale(1.0);
    child<QToolButton>(w.work(), "button_play_pause")->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.sim.receivedLines().contains("G1X200F10"), Timeout);
    QVERIFY(page->isRunning());

    // The board is unplugged: the link falls back, the unlock page returns, the job is reset.
    w.sim.closeLink();
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRunning(), Timeout);

    // The failed machine is chosen afresh: the board is back on another device, and homes at once.
    w.sim.setMotionTimeScale(0);
    QVERIFY(w.sim.startPty());
    Window::offerPort(w.sim.ptyPath());
    QVERIFY(w.unlockWith("button_unlock"));
}

void TestMainWindow::stopWhileDwellWaitsEndsJob_data()
{
    QTest::addColumn<bool>("holdCompletes");
    QTest::addColumn<QStringList>("alarms");
    // The hold stops the machine before the reset: no alarm.
    QTest::newRow("held, then reset") << true << QStringList{};
    // The hold takes longer than the reset waits: the machine is reset in motion.
    QTest::newRow("reset in motion")
        << false
        << QStringList{"ALARM:3 — Reset while in motion. Grbl cannot guarantee position. Lost steps are "
                       "likely. Re-homing is highly recommended."};
}

// The stop button while the step's closing dwell waits for a long move: the controller answers
// the dwell before its reset, and that late "ok" must not move the job on into the post G-code.
void TestMainWindow::stopWhileDwellWaitsEndsJob()
{
    QFETCH(bool, holdCompletes);
    VantrellSettings::setPostGcode(QStringLiteral("G0 Z-2"));
    Window w;
    QTemporaryDir dir;
    QVERIFY(w.unlockWith("button_unlock"));
    child<QToolButton>(w.work(), "button_gcode")->click();
    Mode_Gcode* page = gcodePage(w.work());
    QVERIFY(loadProgram(page, writeProgram(dir, QStringLiteral("slow.nc"), {QStringLiteral("G1 X-200 F10")})));
    w.sim.setMotionTimeScale(1.0);
    // The reset waits 1500 ms (75 ms here, scaled) for the hold.
    w.sim.setHoldDeceleration(holdCompletes ? 0 : 60000);
    GRBL::Status* status = Maschine::instance()->getSender()->getStatus();
    QSignalSpy alarms(status, &GRBL::Status::emitAlarm);
    child<QToolButton>(w.work(), "button_play_pause")->click();
    // The move, then the program step's closing dwell, which waits for it.
    const QList<QByteArray> moveAndDwell{"G1X-200F10", "G4 P0.01"};
    QTRY_COMPARE_WITH_TIMEOUT(w.sim.receivedLines().mid(w.sim.receivedLines().size() - 2), moveAndDwell, Timeout);
    w.sim.clearRecords();

    w.window->emergencyStop();
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    // The banner comes after the dwell's answer: once it is seen, the answer was handled.
    QTRY_VERIFY_WITH_TIMEOUT(status->isBannerSeen(), Timeout);
    QCOMPARE(w.sim.answeredLines(), 1);
    QStringList alarmTexts;
    for (const QList<QVariant>& alarm : qAsConst(alarms))
        alarmTexts.append(alarm.at(0).toString());
    QTEST(alarmTexts, "alarms");
    // The job ended where it was; nothing followed the reset byte.
    QVERIFY(!page->isRunning());
    QVERIFY(!Maschine::instance()->getGcodeProject()->getCurrentState());
    const QList<QByteArray> events = w.sim.events();
    const int reset = events.indexOf("\x18");
    QVERIFY(reset >= 0);
    for (const QByteArray& event : events.mid(reset + 1))
        QVERIFY2(event == "?" || event == "~", event.constData());
    QVERIFY(w.sim.receivedLines().isEmpty());
    VantrellSettings::setPostGcode(QString());
}

void TestMainWindow::closingWritesSoftReset()
{
    Window w;
    QVERIFY(w.unlockWith("button_unlock"));
    w.sim.clearRecords();
    w.window->close();
    // The window is gone at once, as at the end of the program; the byte was written before.
    w.window.reset();
    QTRY_COMPARE_WITH_TIMEOUT(countByte(w.sim.receivedRealtime(), '\x18'), 1, Timeout);
}

void TestMainWindow::closedDoorIsResumed()
{
    Window w;
    QVERIFY(w.unlockWith("button_unlock"));
    // Cycle starts of the unlock sequence may still be on their way; polls written after them
    // arrive after them.
    w.sim.clearRecords();
    QTRY_VERIFY_WITH_TIMEOUT(countByte(w.sim.receivedRealtime(), '?') >= 2, Timeout);
    int doorClosedReports = 0;
    QObject::connect(Maschine::instance()->getSender()->getStatus(), &GRBL::Status::emitStatus, w.window.get(),
                     [&](ResponseStatus status) { doorClosedReports += status.state == ResponseStatus::DoorClosed; });
    w.sim.clearRecords();

    for (int episode = 1; episode <= 3; ++episode) {
        w.sim.setDoor(0);
        QTRY_VERIFY_WITH_TIMEOUT(doorClosedReports >= episode && w.sim.state() == QLatin1String("Idle"), Timeout);
    }
    // One cycle start for every report of the closed door, no more.
    QTRY_COMPARE_WITH_TIMEOUT(countByte(w.sim.receivedRealtime(), '~'), doorClosedReports, Timeout);
    QVERIFY(doorClosedReports >= 3);
}

void TestMainWindow::workPageChecksToolChanger()
{
    Window w;
    // The tool-change page, as the settings window holds it; it registers itself in the hub.
    SettingsToolChange toolChange;
    VantrellSettings::setToolchangeEnabled(true);
    VantrellSettings::setToolchangeMethode(2);
    VantrellSettings::setToolchangeState(QStringLiteral("unkown"));
    auto* dialog = toolChange.findChild<DialogCheckToolChange*>();
    QVERIFY(dialog);

    for (int visit = 0; visit < 2; ++visit) {
        QVERIFY(!dialog->isVisible());
        QVERIFY(w.unlockWith("button_unlock"));
        QVERIFY(dialog->isVisible());
        dialog->hide();
        QVERIFY(w.backToUnlockPage());
    }
    VantrellSettings::setToolchangeState(QString());
    QVERIFY(w.unlockWith("button_unlock"));
    QVERIFY(!dialog->isVisible());
}

TEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
