// The main window in a real window on an X display (an X server of its own), used as a new user would:
// Unlock on a port where nothing answers ends with the reason and the unlock page; Unlock again
// finds the simulated controller and opens the work page; a program with a manual tool change
// runs with the spindle and coolant off while the change prompt shows, and on again after it; a
// console line too long for the controller is refused without a word to the machine. Stop says
// what happened; after a reset Unlock gives the work zero back where the machine stopped; a
// controller that falls silent in a job is noticed. Screenshots of the window go to the
// temporary folder.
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

#include <QDir>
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
    void workZeroAfterReset_data();
    void workZeroAfterReset();
    void silentControllerIsNoticed();
    void consoleRefusesTooLongLine();
};

namespace {

// How a job that waits at rest in a long dwell is ended from outside.
enum class Ending { ByItsLine, StopButton, LimitSwitch };

// The window on its own display, unlocked, showing the work page's G-code mode.
bool unlockedInGcodeMode(MainWindowFixture::Window& w)
{
    if (!w.started || !w.settled || !QTest::qWaitForWindowExposed(w.window.get()) || !w.unlockWith("button_unlock"))
        return false;
    QTest::mouseClick(child(w.work(), "button_gcode"), Qt::LeftButton);
    return gcodePage(w.work())->isVisible();
}

// Opens the program with the G-code page's file button and starts it with the work page's.
bool openAndStart(Interface* work, const QString& path)
{
    Mode_Gcode* page = gcodePage(work);
    PromptSeam::setAnswerer([path](const PromptSeam::Request&, QString* answer) {
        *answer = path;
        return true;
    });
    QTest::mouseClick(child(page, "button_file"), Qt::LeftButton);
    PromptSeam::setAnswerer({});
    if (!QTest::qWaitFor([page] { return page->isLoaded(); }, Timeout))
        return false;
    QTest::mouseClick(child(work, "button_play_pause"), Qt::LeftButton);
    return page->isRunning();
}

// The work position the G-code page shows.
QStringList shownWorkPosition(Mode_Gcode* page)
{
    return {child<QLabel>(page, "label_x")->text(), child<QLabel>(page, "label_y")->text(),
            child<QLabel>(page, "label_z")->text()};
}

} // namespace

void TestMainWindowScenario::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    // 2000 ms between resets becomes 100 ms: the unlock gives up after half a second.
    GRBL::STATES::BaseState::setTimerScale(0.05);
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
    ToolFixture::writeSetup(SettingsToolChange::Manual, false);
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

void TestMainWindowScenario::workZeroAfterReset_data()
{
    QTest::addColumn<QString>("last"); // the program's last line
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<bool>("stopSaid");
    QTest::addColumn<QByteArrayList>("unlock"); // what Unlock sends after the kit board's queries
    QTest::addColumn<QStringList>("position");  // the work position shown after Unlock
    const QByteArrayList restored{"$X", "G92X-20Y-30Z-4", "$$", "G4 P0.01"};
    const QStringList before{"-20.000", "-30.000", "-4.000"};
    // A move beyond travel: the controller answers no status query from its stop until the reset,
    // and the last report came while the machine still moved.
    QTest::newRow("soft limit") << "G0 X-400" << int(Ending::ByItsLine)
                                << "ALARM:2 — G-code motion target exceeds machine travel. Machine position safely "
                                   "retained. Alarm may be unlocked."
                                << false << restored << before;
    QTest::newRow("refused line") << "G5" << int(Ending::ByItsLine)
                                  << "Line 4: G5 — Unsupported or invalid g-code command found in block." << false
                                  << restored << before;
    QTest::newRow("stop") << "G4 P60" << int(Ending::StopButton) << QString() << true << restored << before;
    // The position is lost: homing is asked for again, and the work zero is G54's.
    QTest::newRow("hard limit") << "G4 P60" << int(Ending::LimitSwitch)
                                << "ALARM:1 — Hard limit triggered. Machine position is likely lost due to sudden and "
                                   "immediate halt. Re-homing is highly recommended."
                                << false << QByteArrayList{"$H", "$$", "G4 P0.01"}
                                << QStringList{"9.000", "9.000", "4.000"};
}

// The work zero set on the G-code page before a job that ends in a reset: Unlock gives it back
// where the machine stopped, however the job ended (the reset cleared the G92 part of it, the
// stored G54 offset stayed), or asks for homing when the position was lost.
void TestMainWindowScenario::workZeroAfterReset()
{
    QFETCH(QString, last);
    QFETCH(int, ending);
    QFETCH(QString, alert);
    MainWindowFixture::Window w;
    QVERIFY(unlockedInGcodeMode(w));
    w.sim.setSetting(20, 1);
    // Homed at machine (-1, -1, -1); the board keeps a G54 offset from earlier work.
    GRBL::GrblSender* link = Maschine::instance()->getSender();
    auto stored = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(GRBL::Message::GrblMessage::Queued);
    stored->setData("G10 L2 P1 X-10 Y-10 Z-5");
    link->writeMessage(stored);
    QTRY_VERIFY_WITH_TIMEOUT(!stored->getResponse().isEmpty(), Timeout);

    // The work zero where the machine stands, set with the page's three buttons.
    Interface* work = w.work();
    Mode_Gcode* page = gcodePage(work);
    PromptSeam::setAnswerer([](const PromptSeam::Request&, QString* answer) {
        *answer = QStringLiteral("0");
        return true;
    });
    for (const char* button : {"button_setx", "button_sety", "button_setz"})
        QVERIFY(OwnWidgets::click(child<QPushButton>(page, button)));
    PromptSeam::setAnswerer({});
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"0.000", "0.000", "0.000"}), Timeout);

    // Across and down at the machine's speed, then the last line once it has arrived.
    w.sim.setMotionTimeScale(1.0);
    QTemporaryDir dir;
    QVERIFY(openAndStart(work, writeProgram(dir, QStringLiteral("job.nc"),
                                            {"G0 X-20 Y-30", "G1 Z-4 F3000", "G4 P0", last})));
    if (Ending(ending) != Ending::ByItsLine) {
        // The machine stands there while the dwell waits.
        QTRY_VERIFY_WITH_TIMEOUT(w.sim.receivedLines().contains("G4P60") && w.sim.state() == QLatin1String("Idle"),
                                 Timeout);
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
    QTRY_VERIFY_WITH_TIMEOUT(link->getStatus()->isBannerSeen(), Timeout);
    w.sim.setMotionTimeScale(0);
    w.sim.clearRecords();
    QVERIFY(w.unlockWith("button_unlock"));
    QFETCH(QByteArrayList, unlock);
    QCOMPARE(w.sim.receivedLines().mid(0, 4 + unlock.size()),
             QByteArrayList({"(VRX:Version)", "(VRX:Version)", "(VRX:R|00000)", "(VRX:P|00000)"}) + unlock);
    QFETCH(QStringList, position);
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), position, Timeout);
    QCOMPARE(QString::fromLatin1(GrblSim::formatAxes(GrblSim::subtract(w.sim.machinePosition(), w.sim.workOffset()))),
             position.join(QLatin1Char(',')));
    QVERIFY(!w.sim.overflowed());
    screenshot(w.window.get(), qPrintable(QStringLiteral("vantrell-zero-after-%1.png").arg(QTest::currentDataTag())));
}

// The controller stops answering in the middle of a job while its port stays open: the window
// says so and returns to the unlock page, nothing more is written, and once the controller is
// back the window unlocks again.
void TestMainWindowScenario::silentControllerIsNoticed()
{
    MainWindowFixture::Window w;
    QVERIFY(unlockedInGcodeMode(w));
    Interface* work = w.work();
    w.sim.setMotionTimeScale(1.0);
    QTemporaryDir dir;
    QVERIFY(openAndStart(work, writeProgram(dir, QStringLiteral("slow.nc"), {"G1 X-200 F10"})));
    QTRY_VERIFY_WITH_TIMEOUT(w.sim.receivedLines().contains("G1X-200F10"), Timeout);
    QSignalSpy gone(&w.sim, &GrblSimulator::clientDisconnected);

    w.sim.setLinkSilent(true);
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QVERIFY(InfoDialog::instance()->isVisible());
    QCOMPARE(alertText(), QStringLiteral("The controller on %1 does not answer. Its position is no longer known: "
                                         "after the next unlock, set the work zero again.")
                              .arg(w.sim.ptyPath()));
    QVERIFY(!child<QLabel>(w.window.get(), "label_stopped")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!gcodePage(work)->isRunning(), Timeout);
    // Status queries alone went out meanwhile, about ten: ten unanswered (5 s at the poll of
    // 500 ms) end the wait (one written before the silence may have had its answer lost in it,
    // and on a slow link one or two written before the last answer arrived are unanswered too).
    // Then the port was closed, and nothing followed.
    const QByteArray silenced = w.sim.silencedBytes();
    QVERIFY2(silenced.count('?') == silenced.size() && silenced.size() >= 9 && silenced.size() <= 12,
             silenced.constData());
    QTRY_VERIFY_WITH_TIMEOUT(gone.count() > 0, Timeout);
    QCOMPARE(w.sim.silencedBytes(), silenced);
    screenshot(w.window.get(), "vantrell-controller-silent.png");
    screenshot(InfoDialog::instance(), "vantrell-controller-silent-alert.png");
    clearAlert();

    // The controller is back (restarted): Unlock opens its port afresh and homes it.
    w.sim.setLinkSilent(false);
    w.sim.setMotionTimeScale(0);
    w.sim.clearRecords();
    QVERIFY(w.unlockWith("button_unlock"));
    QVERIFY(w.sim.receivedLines().contains("$H"));
}

// A console line that would send more than 70 characters, typed into the G-code page of the
// main window and entered: nothing reaches the controller, the machine is neither held nor reset
// and the work page stays; the console's log says why, whole at the page's size, and the line
// waits in the field to be shortened. The picture goes to the temporary folder
// ("vantrell-console-too-long.png").
void TestMainWindowScenario::consoleRefusesTooLongLine()
{
    MainWindowFixture::Window w;
    QVERIFY(unlockedInGcodeMode(w));
    Mode_Gcode* page = gcodePage(w.work());
    auto* console = child<QLineEdit>(page, "input_user");
    QVERIFY(console->isVisible());
    // The X server has no window manager to give the window the input when the user clicks it.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get(), Timeout));
    QTest::mouseClick(console, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(console->hasFocus(), Timeout);
    w.sim.clearRecords();
    // 86 characters to send: the controller itself would answer error:11.
    const QString line = QStringLiteral(
        "G1 X10.0000000000 Y20.0000000000 Z-1.0000000000 F300.0000000000 S12000.0000000000 M3 M8 G90 G94");
    QTest::keyClicks(console, line);
    QTest::keyClick(console, Qt::Key_Return);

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

VANTRELL_WINDOW_TEST_MAIN(TestMainWindowScenario)

#include "tst_MainWindowScenario.moc"
