// The main window in a real window on an X display (an X server of its own), used as a new user would:
// Unlock on a port where nothing answers ends with the reason and the unlock page; Unlock again
// finds the simulated controller and opens the work page; a program with a manual tool change
// runs with the spindle and coolant off while the change prompt shows, and on again after it; a
// console line too long for the controller is refused without a word to the machine; "$RST=" typed
// into the console resets the controller and the next job runs. Stop says what happened.
// Screenshots of the window go to the temporary folder. (The work zero across resets, and a
// controller that falls silent or restarts: tst_WorkZeroScenario, tst_ControllerLossScenario.)
#include "MainWindowFixture.h"
#include "WorkPageFixture.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/PtyLink.h"
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/jobs/ToolFixture.h"
#include "vantrell/app/MainWindow.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/PCBChangeMessageBox.h"
#include "vantrell/settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>

using namespace WorkPageFixture;

using MainWindowFixture::UnlockIndex;
using MainWindowFixture::WaitIndex;
using MainWindowFixture::WorkIndex;

class TestMainWindowScenario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void silentPortThenMachineThenToolChange();
    void stopSaysWhatHappened_data();
    void stopSaysWhatHappened();
    void stopDuringHomingSaysSo();
    void stopAfterAFinishedHomingSaysNothingRan();
    void consoleRefusesTooLongLine();
    void resetLineThenJobRuns_data();
    void resetLineThenJobRuns();
    void doubleClickOnStopUnlocksNothing_data();
    void doubleClickOnStopUnlocksNothing();
    void closingEndsTheProgramWithItsWindows();
};


void TestMainWindowScenario::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    MainWindowFixture::prepareScenarios();
}

void TestMainWindowScenario::cleanupTestCase()
{
    Maschine::shutdown();
}

// A case that failed half-way leaves its alert open: the next one starts without it.
void TestMainWindowScenario::cleanup()
{
    clearAlert();
}

void TestMainWindowScenario::silentPortThenMachineThenToolChange()
{
    // A wrong device: a port where nothing answers.
    GrblSim::PtyLink silent;
    QVERIFY(silent.open());
    GrblSimulator sim;
    QVERIFY(sim.startPty());
    sim.setBannerOnConnect(true);
    MainWindowFixture::Window::offerPort(silent.slavePath());
    SettingsToolChange toolChange; // as the settings window holds it
    MainWindow window;
    // Both connection state machines start from the event loop and report their user state.
    QSignalSpy reset(&window, &MainWindow::signal_reset);
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pages = child<QStackedWidget>(&window, "stackedWidget");
    QVERIFY(QTest::qWaitFor([&reset] { return reset.count() == 2; }, Timeout));

    // Unlock: the wait page, resets that bring no banner, then the reason and the unlock page.
    child<QPushButton>(&window, "button_unlock")->click();
    QCOMPARE(pages->currentIndex(), int(WaitIndex));
    QTRY_COMPARE_WITH_TIMEOUT(pages->currentIndex(), int(UnlockIndex), Timeout);
    QVERIFY(InfoDialog::instance()->isVisible());
    QCOMPARE(alertText(), QStringLiteral("No controller answers on %1.").arg(silent.slavePath()));
    screenshot(&window, "vantrell-unlock-no-answer.png");
    screenshot(InfoDialog::instance(), "vantrell-unlock-no-answer-alert.png");
    clearAlert();

    // Unlock again: the machine chosen afresh is the controller, which homes and opens the work page.
    MainWindowFixture::Window::offerPort(sim.ptyPath());
    child<QPushButton>(&window, "button_unlock")->click();
    QTRY_COMPARE_WITH_TIMEOUT(pages->currentIndex(), int(WorkIndex), Timeout);
    QVERIFY(sim.receivedLines().contains("$H"));
    QVERIFY(!InfoDialog::instance()->isVisible());

    // A program with a manual tool change, opened with the file button and started.
    QTemporaryDir dir;
    const QString path = writeProgram(dir, QStringLiteral("change.gcode"),
                                      {"G21 G90", "M3 S12000", "M8", "G0 X-10 Y-10", "G1 Z-1 F300", "T3 M6 (finishing)",
                                       "G1 X-20 F300", "M5 M9"});
    auto* work = child<Interface>(&window, "Interface_");
    child<QToolButton>(work, "button_gcode")->click();
    Mode_Gcode* page = gcodePage(work);
    PromptSeam::setAnswerer([path](const PromptSeam::Request&, QString* answer) {
        *answer = path;
        return true;
    });
    QTest::mouseClick(child(page, "button_file"), Qt::LeftButton);
    PromptSeam::setAnswerer({});
    QVERIFY(QTest::qWaitFor([page] { return page->isLoaded(); }, Timeout));
    // The controller's state as the program goes on after the change.
    QByteArray afterChange;
    connect(&sim, &GrblSimulator::lineReceived, this, [&](const QByteArray& line) {
        if (line == "G1X-20F300")
            afterChange = sim.parserState();
    });
    sim.clearRecords();
    QTest::mouseClick(child(work, "button_play_pause"), Qt::LeftButton);

    // The prompt shows in the work page, the spindle and coolant are off.
    GcodeProject* runner = Maschine::instance()->getGcodeProject();
    QTRY_VERIFY_WITH_TIMEOUT(ToolFixture::shownPrompt(*runner), Timeout);
    GPManualToolChange* prompt = ToolFixture::shownPrompt(*runner);
    QVERIFY(prompt->isVisible());
    QVERIFY2(sim.parserState().contains(" M5 M9 "), sim.parserState().constData());
    screenshot(&window, "vantrell-tool-change-prompt.png");
    QVERIFY(!sim.receivedLines().contains("G1X-20F300"));
    QTest::mouseClick(prompt->getButton(), Qt::LeftButton);

    // On again, as before the change, when the program goes on; then the job ends.
    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    QVERIFY2(afterChange.contains(" M3 M8 ") && afterChange.contains(" S12000]"), afterChange.constData());
    const QList<QByteArray> lines = sim.receivedLines();
    const int stop = lines.indexOf("M5");
    QVERIFY(stop > lines.indexOf("T3"));
    QCOMPARE(lines.mid(stop, 2), (QList<QByteArray>{"M5", "M9"}));
    // Back where the program left the tool before it goes on: up, across, spindle and coolant on
    // there, down at the plunge feed.
    const int back = lines.indexOf("G54G17G21", stop);
    QVERIFY(back > stop);
    QCOMPARE(lines.mid(back - 1, 6), (QList<QByteArray>{"G53 G0 Z0", "G54G17G21", "G90 G0 X-10 Y-10", "M3M8S12000",
                                                         "G90 G94 G1 Z-1 F300", "G1G90G94F300"}));
    screenshot(&window, "vantrell-tool-change-done.png");
    box(QStringLiteral("Mill"))->close();
    QVERIFY(!sim.overflowed());
}

void TestMainWindowScenario::stopSaysWhatHappened_data()
{
    // The mode button of the work page; the job started there is stopped while it runs.
    QTest::addColumn<QString>("mode");
    // The controller's link falls silent just before the stop (a USB chip hung by noise).
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("said");
    const QString reset = QStringLiteral("The job was stopped and the controller was reset. Unlock to continue.");
    QTest::newRow("G-code job") << QStringLiteral("button_gcode") << false << reset;
    QTest::newRow("PCB job") << QStringLiteral("button_pcb") << false << reset;
    QTest::newRow("G-code job, controller silent")
        << QStringLiteral("button_gcode") << true
        << QStringLiteral("The job was stopped, but the controller did not confirm that it stopped. Unlock to continue.");
}

// The Stop button while a job runs: the controller is reset, and the unlock page the window
// returns to says so; when the controller did not answer, it says that instead. A later return
// for another reason (the board unplugged) says nothing.
void TestMainWindowScenario::stopSaysWhatHappened()
{
    QFETCH(QString, mode);
    QFETCH(bool, silent);
    QFETCH(QString, said);
    if (silent) {
        // The window's translators read the build's files where the program looks for them.
        QVERIFY(QDir().mkpath(QStringLiteral("translations")));
        for (const char* name : {"translation_en.qm", "translation_ge.qm"}) {
            const QString target = QStringLiteral("translations/") + QLatin1String(name);
            QVERIFY(QFile::exists(target)
                    || QFile::copy(QStringLiteral(VANTRELL_RUN_DIR "/translations/") + QLatin1String(name), target));
        }
    }
    MainWindowFixture::Window w;
    QVERIFY(w.started && w.settled);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    auto* label = child<QLabel>(w.window.get(), "label_stopped");
    QVERIFY(!label->isVisible());
    QVERIFY(w.unlockWith("button_unlock"));
    Interface* work = w.work();
    QTest::mouseClick(child(work, mode.toLatin1().constData()), Qt::LeftButton);
    // Moves take their real time: the job still runs when Stop is pressed.
    w.sim.setMotionTimeScale(1.0);
    QTemporaryDir dir;
    Mode_Base* page = nullptr;
    if (mode == QLatin1String("button_gcode")) {
        Mode_Gcode* gcode = gcodePage(work);
        // Unheard, the stop leaves the controller moving: that move takes two seconds.
        const QByteArray move = silent ? "G1 X-2 F60" : "G1 X-200 F10";
        QVERIFY(loadProgram(gcode, writeProgram(dir, QStringLiteral("slow.nc"), {QString::fromLatin1(move)})));
        QTest::mouseClick(child(work, "button_play_pause"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.sim.receivedLines().contains(QByteArray(move).replace(' ', "")), Timeout);
        page = gcode;
    } else {
        // A converted top layer as the converter hands it to the page.
        auto* pcb = child<Mode_PCB>(work, "PCB");
        w.sim.setProbeSurface(-30.0, 0, 0);
        QMetaObject::invokeMethod(pcb, "tcpLayout",
                                  Q_ARG(QString, QStringLiteral("G21\nG90\nG00 Z2\nG00 X0 Y0\nG01 Z-0.05 F200\n"
                                                                "G01 X20 Y0\nG01 X20 Y10\nG00 Z2\nM5\n")));
        QTest::mouseClick(child(work, "button_play_pause"), Qt::LeftButton);
        // The job waits at its first cutter change, the machine held by the program's pause.
        QTRY_VERIFY_WITH_TIMEOUT(w.sim.state().startsWith(QLatin1String("Hold")), Timeout);
        page = pcb;
    }
    QVERIFY(page->isRunning());
    auto* stop = child<QToolButton>(work, "button_stop");
    QVERIFY(stop->isVisible());
    w.sim.setLinkSilent(silent);
    QTest::mouseClick(stop, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRunning(), Timeout);
    QVERIFY((silent ? w.sim.silencedBytes() : w.sim.receivedRealtime()).contains('\x18'));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), said);
    // The whole text fits the label as laid out.
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* prompt = qobject_cast<PCBChangeMessageBox*>(widget))
            prompt->hide();
    screenshot(w.window.get(), qPrintable(QStringLiteral("vantrell-stopped-%1%2.png").arg(mode, silent ? "-silent" : "")));
    if (silent) {
        // The text follows the interface language.
        QVERIFY(OwnWidgets::click(child<QPushButton>(w.window.get(), "btnGerman")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(label->text(), QStringLiteral("Der Auftrag wurde gestoppt, aber die Steuerung hat den Halt nicht "
                                               "bestätigt. Zum Fortfahren „Entsperren“ wählen."));
        QVERIFY(OwnWidgets::click(child<QPushButton>(w.window.get(), "btnEnglish")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(label->text(), said);
        // Nobody may take the machine for stopped: its position is given up, and the alert says so.
        QVERIFY(!Maschine::instance()->getSender()->getStatus()->isHomed());
        QCOMPARE(alertText(), QStringLiteral("The controller did not confirm the stop: the machine may not have "
                                             "stopped. Its position is no longer known: after the next unlock, set "
                                             "the work zero again."));
        clearAlert();
        // It went on with its move; then its link works again. It never got the reset: the
        // unlock resets it.
        QTRY_COMPARE_WITH_TIMEOUT(w.sim.state(), QStringLiteral("Idle"), Timeout);
        w.sim.setLinkSilent(false);
    }

    // Unlocked again, the work page; the board unplugged: the unlock page without the text. The
    // unlock page comes as the reset is written; the controller's answer to it (an alarm for a
    // reset in motion, then its banner) comes after, and an unlock started before it would meet
    // that alarm: the user's click follows the answer, as a person's does. The stop left the
    // controller in its alarm, so the unlock homes it: at once, not at the job's pace.
    if (!silent)
        QTRY_VERIFY_WITH_TIMEOUT(Maschine::instance()->getSender()->getStatus()->isBannerSeen(), Timeout);
    w.sim.setMotionTimeScale(0);
    QVERIFY(w.unlockWith("button_unlock"));
    w.sim.closeLink();
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QVERIFY(!label->isVisible());
    clearAlert();
}

// A homing asked for on the work page's console has ended, and nothing runs: Stop resets the
// controller, and the unlock page says that nothing was running, not that a job was stopped.
void TestMainWindowScenario::stopAfterAFinishedHomingSaysNothingRan()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    QVERIFY(w.enterConsoleLine(QStringLiteral("$H")));
    GRBL::Status* status = Maschine::instance()->getSender()->getStatus();
    QSignalSpy reports(status, &GRBL::Status::emitStatus);
    QTRY_VERIFY_WITH_TIMEOUT(w.sim.receivedLines().contains("$H") && w.sim.outstandingBytes() == 0, Timeout);
    // A report after the homing's answer shows the machine idle.
    const int before = reports.count();
    QTRY_VERIFY_WITH_TIMEOUT(reports.count() >= before + 2, Timeout);
    QCOMPARE(status->lastReportedState(), int(ResponseStatus::Idle));
    w.sim.clearRecords();
    QVERIFY(OwnWidgets::click(child<QToolButton>(w.work(), "button_stop")));

    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    auto* label = child<QLabel>(w.window.get(), "label_stopped");
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Nothing was running: the controller was reset. Unlock to continue."));
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    QVERIFY(!InfoDialog::instance()->isVisible());
    // The stop as ever: the hold, a query, the reset once the hold is reported.
    QTRY_VERIFY_WITH_TIMEOUT(w.sim.receivedRealtime().contains('\x18'), Timeout);
    const QByteArray realtime = w.sim.receivedRealtime();
    QVERIFY2(realtime.indexOf('!') >= 0 && realtime.indexOf('!') < realtime.indexOf('\x18'), realtime.constData());
    QVERIFY(w.sim.receivedLines().isEmpty());
    screenshot(w.window.get(), "vantrell-stopped-nothing-ran.png");
}

// A homing asked for on the work page's console, stopped with the Stop button while it runs: the
// controller is reset without a feed hold (its homing takes none), and the unlock page and the alert
// say that the homing was stopped, not a job.
void TestMainWindowScenario::stopDuringHomingSaysSo()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    // A homing that takes minutes here.
    w.sim.setMotionTimeScale(100);
    w.sim.clearRecords();
    QVERIFY(w.enterConsoleLine(QStringLiteral("$H")));
    QTRY_COMPARE_WITH_TIMEOUT(w.sim.state(), QStringLiteral("Home"), Timeout);
    QVERIFY(OwnWidgets::click(child<QToolButton>(w.work(), "button_stop")));

    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    auto* label = child<QLabel>(w.window.get(), "label_stopped");
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("The homing was stopped and the controller was reset. Unlock to continue."));
    QTRY_VERIFY_WITH_TIMEOUT(InfoDialog::instance()->isVisible(), Timeout);
    QCOMPARE(alertText(), QStringLiteral("The homing was stopped: the controller was reset during its homing cycle "
                                         "(ALARM:6), so the machine is not homed."));
    QVERIFY(w.sim.receivedRealtime().contains('\x18'));
    QCOMPARE(w.sim.receivedRealtime().count('!'), 0);
    QCOMPARE(w.sim.state(), QStringLiteral("Alarm"));
    screenshot(w.window.get(), "vantrell-homing-stopped.png");
    clearAlert();
}

// A console line that would send more than 70 characters, typed into the G-code page of the
// main window and entered: nothing reaches the controller, the machine is neither held nor reset
// and the work page stays; the console's log says why, whole at the page's size, and the line
// waits in the field to be shortened. The picture goes to the temporary folder
// ("vantrell-console-too-long.png").
void TestMainWindowScenario::consoleRefusesTooLongLine()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    Mode_Gcode* page = gcodePage(w.work());
    auto* console = child<QLineEdit>(page, "input_user");
    QVERIFY(console->isVisible());
    w.sim.clearRecords();
    // 86 characters to send: the controller itself would answer error:11.
    const QString line = QStringLiteral(
        "G1 X10.0000000000 Y20.0000000000 Z-1.0000000000 F300.0000000000 S12000.0000000000 M3 M8 G90 G94");
    QVERIFY(w.enterConsoleLine(line));

    QCOMPARE(trafficUntilNow(*Maschine::instance()->getSender(), w.sim), QList<QByteArray>());
    QCOMPARE(w.sim.state(), QStringLiteral("Idle"));
    QCOMPARE(w.page(), int(WorkIndex));
    QVERIFY(!InfoDialog::instance()->isVisible());
    QCOMPARE(console->text(), line);
    auto* log = child<QTextBrowser>(page, "textBrowser_2");
    QVERIFY(log->isVisible());
    QCOMPARE(log->toPlainText(),
             QStringLiteral("Not sent, the line is too long: 86 characters to send, at most 70 per line: ") + line
                 + QLatin1Char('\n'));
    // Whole at the page's size: wrapped within the log's width, all of it in view.
    QCOMPARE(log->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(log->verticalScrollBar()->maximum(), 0);
    screenshot(w.window.get(), "vantrell-console-too-long.png");
}

void TestMainWindowScenario::resetLineThenJobRuns_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QByteArrayList>("sent");
    QTest::newRow("$RST=#") << QStringList{"$RST=#"} << QByteArrayList{"$RST=#", "G4 P0.01"};
    // Check mode on, then off, which resets the controller as "$RST=" does.
    QTest::newRow("$C twice") << QStringList{"$C", "$C"} << QByteArrayList{"$C", "G4 P0.01", "$C", "G4 P0.01"};
}

// "$RST=#" typed into the console: the controller writes its EEPROM and resets itself once it has
// answered the line; "$C" typed twice ends check mode, which resets it too. The console's closing
// dwell waits for the reset to be over and is answered, the window stays on the work page without
// an alert (no restart is taken for the reset), the machine stays homed, and the next job runs to
// its end.
void TestMainWindowScenario::resetLineThenJobRuns()
{
    QFETCH(QStringList, typed);
    QFETCH(QByteArrayList, sent);
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    GRBL::Status* status = Maschine::instance()->getSender()->getStatus();
    QSignalSpy restarts(status, &GRBL::Status::emitRestarted);
    w.sim.clearRecords();
    for (const QString& line : qAsConst(typed)) {
        const int answered = w.sim.answeredLines();
        QVERIFY(w.enterConsoleLine(line));
        QTRY_COMPARE_WITH_TIMEOUT(w.sim.answeredLines(), answered + 2, Timeout);
    }
    QCOMPARE(w.sim.receivedLines(), sent);
    QCOMPARE(w.page(), int(WorkIndex));
    QVERIFY(!InfoDialog::instance()->isVisible());
    QCOMPARE(restarts.count(), 0);
    QVERIFY(status->isHomed());

    QTemporaryDir dir;
    w.sim.clearRecords();
    QVERIFY(openAndStart(w.work(), writeProgram(dir, QStringLiteral("after.nc"), {"G0 X-5 Y-5", "G1 X-6 F300"})));
    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    // The job's steps, each closed by its dwell: pre G-code (none), the program, post G-code, the
    // final "G49".
    QCOMPARE(w.sim.receivedLines(), (QByteArrayList{"G4 P0.01", "G0X-5Y-5", "G1X-6F300", "G4 P0.01", "G4 P0.01",
                                                     "G4 P0.01", "G49", "G4 P0.01"}));
    QCOMPARE(GrblSim::formatAxes(w.sim.machinePosition()), QByteArray("-6.000,-5.000,-1.000"));
    box(QStringLiteral("Mill"))->close();
    QVERIFY(!InfoDialog::instance()->isVisible());
    QVERIFY(!w.sim.overflowed());
}

void TestMainWindowScenario::doubleClickOnStopUnlocksNothing_data()
{
    QTest::addColumn<int>("secondClickMs"); // after the first click, once the unlock page shows
    QTest::newRow("double click") << 0;
    QTest::newRow("second click 1.2 s after Stop") << 1200;
}

// A double click on the work page's Stop (a hurried hand gives the second click 0.15 s after the
// first; here it comes as soon as the unlock page shows, sooner still), or a second click on Stop
// 1.2 s after the first, to make sure: the first stops the job, and the unlock page that comes up
// under the pointer takes no click until a second after the Stop click and its first paint, and a
// second more, so the second click unlocks nothing (TEST, which lies under Stop, would unlock
// without homing and restore the zero without the user asking). Then its buttons take clicks.
void TestMainWindowScenario::doubleClickOnStopUnlocksNothing()
{
    QFETCH(int, secondClickMs);
    MainWindowFixture::Window w;
    QTemporaryDir dir;
    QVERIFY(w.runningSlowJob(dir));
    // The slow move stops at once: the stop is confirmed, and no alert covers the page.
    w.sim.setHoldDeceleration(0);
    Interface* work = w.work();
    auto* stop = child<QToolButton>(work, "button_stop");
    QVERIFY(stop->isVisible());
    const QPoint at = stop->rect().center();
    const QPoint onScreen = stop->mapToGlobal(at);
    QElapsedTimer sinceStop;
    sinceStop.start();
    QTest::mouseClick(stop, Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    w.sim.clearRecords();
    QVERIFY(QTest::qWaitFor([&] { return sinceStop.elapsed() >= secondClickMs; }, Timeout));
    // The second click lands where Stop was, on whatever the unlock page shows there.
    QWidget* under = QApplication::widgetAt(onScreen);
    QVERIFY2(under && under->window() == w.window.get(),
             qPrintable(alertText()));
    QVERIFY2(under->objectName() == QLatin1String("TestUnlock"), qPrintable(under->objectName()));
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(onScreen));
    QVERIFY(MainWindowFixture::everythingArrived(w.sim));
    QCOMPARE(w.page(), int(UnlockIndex));
    QCOMPARE(w.sim.receivedLines(), QByteArrayList());
    screenshot(w.window.get(), "vantrell-double-click-on-stop.png");
    for (const char* name : {"button_unlock", "pushButton_home", "TestUnlock"})
        QVERIFY(!child<QPushButton>(w.window.get(), name)->isEnabled());
    for (const char* name : {"button_unlock", "pushButton_home", "TestUnlock"})
        QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(w.window.get(), name)->isEnabled(), Timeout);
    QVERIFY(!Maschine::instance()->getSender()->getStatus()->isReadyToSend());
    w.sim.setMotionTimeScale(0);
}

// The PCB page's settings window (a window of its own) is open when the user closes the main
// window: the program ends as it does in main(), its event loop returning once the last window has
// closed, with the controller reset and no window of it left on screen.
void TestMainWindowScenario::closingEndsTheProgramWithItsWindows()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    Interface* work = w.work();
    QTest::mouseClick(child<QToolButton>(work, "button_pcb"), Qt::LeftButton);
    auto* open = child<QPushButton>(child<Mode_PCB>(work, "PCB"), "button_PCBSettings");
    QTRY_VERIFY_WITH_TIMEOUT(open->isVisible(), Timeout);
    QTest::mouseClick(open, Qt::LeftButton);
    Settings* settings = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<Settings*>(window); shown && shown->isVisible())
                    settings = shown;
            }
            return settings != nullptr;
        },
        Timeout));
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    w.sim.clearRecords();

    QTimer::singleShot(0, w.window.get(), [&w] { w.window->close(); });
    // Ends the loop with 1 if the program does not end by itself.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(Timeout);
    QCOMPARE(QApplication::exec(), 0);
    giveUp.stop();
    QVERIFY(!w.window->isVisible());
    QVERIFY(!settings->isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->metaObject()->className()));
    QVERIFY(w.sim.receivedRealtime().contains('\x18'));
}

VANTRELL_WINDOW_TEST_MAIN(TestMainWindowScenario)

#include "tst_MainWindowScenario.moc"
