// A controller that falls silent or restarts by itself behind the open link, in the main window on
// an X display (an X server of its own), with the exact lines on the wire. Falling silent in a job
// or after a reset is noticed within its bound, with an alert and the unlock page; a restart (a
// power dip) idle or in the middle of a job is told at once, the job stops and nothing more is
// sent, and the next Unlock homes without giving anything from before back. Screenshots of the
// window go to the temporary folder.
#include "MainWindowFixture.h"
#include "WorkPageFixture.h"
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/grbl/RestartText.h"
#include "tests/vantrell/jobs/ToolFixture.h"
#include "vantrell/app/MainWindow.h"
#include "vantrell/grbl/BaseSender.h"

#include <algorithm>

using namespace WorkPageFixture;

using MainWindowFixture::kitQueries;
using MainWindowFixture::UnlockIndex;

class TestControllerLossScenario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void silentControllerIsNoticed();
    void restartIsToldAtOnce_data();
    void restartIsToldAtOnce();
    void silentAfterResetEndsTheUnlock();
    void stopWhoseResetIsUnanswered_data();
    void stopWhoseResetIsUnanswered();
    void lostLinkThenUnlockTellsTheZero();
    void closingGivesNoRestartAlert_data();
    void closingGivesNoRestartAlert();
    void longHomingOfItsSettingsIsWaitedFor();
};

void TestControllerLossScenario::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    MainWindowFixture::prepareScenarios();
}

void TestControllerLossScenario::cleanupTestCase()
{
    Maschine::shutdown();
}

// A case that failed half-way leaves its alert open: the next one starts without it.
void TestControllerLossScenario::cleanup()
{
    clearAlert();
}

// The controller stops answering in the middle of a job while its port stays open: the window
// says so and returns to the unlock page, nothing more is written, and once the controller is
// back the window unlocks again.
void TestControllerLossScenario::silentControllerIsNoticed()
{
    MainWindowFixture::Window w;
    QTemporaryDir dir;
    QVERIFY(w.runningSlowJob(dir));
    Interface* work = w.work();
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

void TestControllerLossScenario::restartIsToldAtOnce_data()
{
    QTest::addColumn<bool>("midJob");
    QTest::addColumn<bool>("homing"); // "$22"
    // Where the restarted controller's refusal of a job line written before the restart was
    // noticed ("error:9", locked) comes among its lines: "before" or "after" its banner, or
    // empty: as the simulated controller answers.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("idle") << false << true << QString();
    QTest::newRow("mid-job") << true << true << QString();
    QTest::newRow("mid-job, a line refused after the banner") << true << true << "after";
    QTest::newRow("mid-job, a line refused before the banner") << true << true << "before";
    // Seen only by its banner: a machine without homing comes back unlocked; TEST unlocks it.
    QTest::newRow("without homing") << false << false << QString();
}

// The controller restarts behind the open link, as after a power dip: it comes back in Alarm at
// machine 0,0,0 (homing enabled). The window tells at once and shows the unlock page, a running job
// stops and sends nothing more, and Unlock homes ("$H") without a G92 from before. A job line the
// restarted controller refuses, wherever its error comes, is part of the restart: one alert.
void TestControllerLossScenario::restartIsToldAtOnce()
{
    QFETCH(bool, midJob);
    QFETCH(bool, homing);
    QFETCH(QString, refusal);
    MainWindowFixture::Window w;
    w.sim.setSetting(22, homing ? 1 : 0);
    if (homing) {
        QVERIFY(w.unlockedInGcodeMode());
    } else {
        QVERIFY(w.started && w.settled && QTest::qWaitForWindowExposed(w.window.get()) && w.unlockWithTest());
        QTest::mouseClick(child(w.work(), "button_gcode"), Qt::LeftButton);
    }
    QVERIFY(w.setZeroHere());
    Mode_Gcode* page = gcodePage(w.work());
    QTemporaryDir dir;
    QByteArrayList job;
    if (midJob) {
        // Moves that take their time: the controller's buffer and planner hold lines of the job.
        w.sim.setMotionTimeScale(1.0);
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("G1 X-%1 F600").arg(i);
        QVERIFY(openAndStart(w.work(), writeProgram(dir, QStringLiteral("long.nc"), lines)));
        QTRY_COMPARE_WITH_TIMEOUT(w.sim.state(), QStringLiteral("Run"), Timeout);
    }

    if (refusal.isEmpty()) {
        w.sim.restartByItself();
    } else {
        // The restarted controller's lines, in the order of the row; the oldest job line in flight
        // is refused.
        w.sim.setOutputHeld(true);
        w.sim.restartByItself();
        const QByteArray greeting = "\r\nGrbl 1.1h ['$' for help]\r\n[MSG:'$H'|'$X' to unlock]\r\n";
        QByteArray held;
        QTRY_VERIFY_WITH_TIMEOUT((held += w.sim.takeHeldOutput()).contains(greeting), Timeout);
        w.sim.setOutputHeld(false);
        const QByteArray refused = "error:9\r\n";
        w.sim.sendBytes(refusal == QLatin1String("before") ? QByteArray(refused + greeting) : QByteArray(greeting + refused));
    }
    w.sim.clearRecords();
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QVERIFY(InfoDialog::instance()->isVisible());
    QCOMPARE(alertText(), restartText(homing));
    QVERIFY(!child<QLabel>(w.window.get(), "label_stopped")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isRunning(), Timeout);
    // Nothing of the job once the restart was noticed: what arrived after it had been written
    // before, within the room of the controller's buffer, and the job's last line never went.
    QVERIFY(MainWindowFixture::everythingArrived(w.sim));
    int arrived = 0;
    for (const QByteArray& line : w.sim.receivedLines())
        arrived += line.size() + 1;
    QVERIFY2(arrived <= GRBL::BaseSender::BufferSize, w.sim.receivedLines().join(' ').constData());
    QVERIFY(!w.sim.receivedLines().contains("G1X-40F600"));
    screenshot(w.window.get(), qPrintable(QStringLiteral("vantrell-restart-%1.png").arg(QTest::currentDataTag())));
    screenshot(InfoDialog::instance(), "vantrell-restart-alert.png");
    clearAlert();

    w.sim.setMotionTimeScale(0);
    w.sim.clearRecords();
    if (!homing) {
        // As the alert says: TEST, where the machine stands after its restart (0, 0, 0), nothing restored.
        QVERIFY(w.unlockWithTest());
        QCOMPARE(w.sim.receivedLines(), (kitQueries() + QByteArrayList{"$X", "$$", "G4 P0.01"}));
        QVERIFY2(!InfoDialog::instance()->isVisible(), qPrintable(alertText()));
        QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"0.000", "0.000", "0.000"}), Timeout);
        return;
    }
    QVERIFY(w.unlockWith("button_unlock"));
    QCOMPARE(w.sim.receivedLines(), (kitQueries() + QByteArrayList{"$$", "$H", "G4 P0.01"}));
    QVERIFY(!InfoDialog::instance()->isVisible());
    // Homed anew, the zero is G54's: the one set before is gone.
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"-1.000", "-1.000", "-1.000"}), Timeout);
}

// The controller answers its reset after a stop, then falls silent: Unlock, which asks for a report
// before it writes anything (GRBL comes back from the stop's reset unlocked: a restart's Alarm
// report would show itself), ends within its bound with the alert and the unlock page, as the work
// page does with a controller that falls silent.
void TestControllerLossScenario::silentAfterResetEndsTheUnlock()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    QVERIFY(w.setZeroHere());
    QTemporaryDir dir;
    QVERIFY(w.jobStoppedInDwell(dir));
    w.sim.setLinkSilent(true);

    w.click("button_unlock");
    QCOMPARE(w.page(), int(MainWindowFixture::WaitIndex));
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QVERIFY(InfoDialog::instance()->isVisible());
    QCOMPARE(alertText(), QStringLiteral("The controller on %1 does not answer. Its position is no longer known: "
                                         "after the next unlock, set the work zero again.")
                              .arg(w.sim.ptyPath()));
    // The query for that report, then the unlock's polls and cycle starts alone: no line.
    const QByteArray silenced = w.sim.silencedBytes();
    QVERIFY2(silenced.startsWith('?') && QByteArray(silenced).replace('?', QByteArray()).replace('~', QByteArray()).isEmpty(),
             silenced.constData());
    screenshot(w.window.get(), "vantrell-silent-after-reset.png");
}

void TestControllerLossScenario::stopWhoseResetIsUnanswered_data()
{
    QTest::addColumn<bool>("backWithinBound"); // the controller restarts before the reset's answer is given up
    QTest::newRow("back after the bound") << false;
    QTest::newRow("back within the bound") << true;
}

// The zero set at machine (-1, -1, -1); a job runs; Stop. The controller reports the hold, then
// answers nothing as the reset goes out (a brown-out, a USB adapter that drops), and comes back by
// itself later with its power-on banner and the unlock message, at machine 0, 0, 0. Given up after
// its bound, the reset is told as unanswered and the page says the stop was not confirmed; back
// before it, the banner is taken for the reset's answer, but GRBL comes back from a reset in a
// hold unlocked, with a bare banner: the unlock message tells the restart. Either way Unlock homes
// ("$H", never "$X") and the zero from before is not made again at the wrong place.
void TestControllerLossScenario::stopWhoseResetIsUnanswered()
{
    QFETCH(bool, backWithinBound);
    // Within the bound: the link's waits as the program has them (5 s for the reset's answer).
    MainWindowFixture::Window w(backWithinBound ? 1.0 : 0.05);
    QVERIFY(w.unlockedInGcodeMode());
    QVERIFY(w.setZeroHere());
    Mode_Gcode* page = gcodePage(w.work());
    QTemporaryDir dir;
    w.sim.setMotionTimeScale(1.0);
    // The hold completes at once, within the stop's wait however short the test's timers make it.
    w.sim.setHoldDeceleration(0);
    QVERIFY(openAndStart(w.work(), writeProgram(dir, QStringLiteral("slow.nc"), {"G1 X-200 F10"})));
    QTRY_VERIFY_WITH_TIMEOUT(w.sim.receivedLines().contains("G1X-200F10"), Timeout);
    GRBL::Status* status = Maschine::instance()->getSender()->getStatus();
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(status, &GRBL::Status::emitStateFeedHold, &w.sim, [&w, once] {
        QObject::disconnect(*once);
        w.sim.setLinkSilent(true);
    });

    QVERIFY(OwnWidgets::click(child<QToolButton>(w.work(), "button_stop")));
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    auto* stopped = child<QLabel>(w.window.get(), "label_stopped");
    QVERIFY(stopped->isVisible());
    if (!backWithinBound) {
        QTRY_VERIFY_WITH_TIMEOUT(InfoDialog::instance()->isVisible(), Timeout);
        QCOMPARE(alertText(), QStringLiteral("The controller did not answer its reset: it may have lost its power or "
                                             "its link, and the machine may not have stopped. Its position is no "
                                             "longer known: after the next unlock, set the work zero again."));
        QCOMPARE(stopped->text(), QStringLiteral("The job was stopped, but the controller did not confirm that it "
                                                 "stopped. Unlock to continue."));
        screenshot(w.window.get(), "vantrell-reset-unanswered.png");
        screenshot(InfoDialog::instance(), "vantrell-reset-unanswered-alert.png");
        clearAlert();
    }
    // The reset went out after the hold's report, unheard (with polls written before the silence).
    QTRY_COMPARE_WITH_TIMEOUT(w.sim.silencedBytes().replace('?', QByteArray()), QByteArray("\x18"), Timeout);

    w.sim.setLinkSilent(false);
    w.sim.setMotionTimeScale(0);
    w.sim.restartByItself();
    if (backWithinBound) {
        QTRY_VERIFY_WITH_TIMEOUT(InfoDialog::instance()->isVisible(), Timeout);
        QCOMPARE(alertText(), restartText(true));
        screenshot(InfoDialog::instance(), "vantrell-restart-after-stop-alert.png");
        clearAlert();
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(status->isBannerSeen(), Timeout);
    }
    w.sim.clearRecords();
    QVERIFY(w.unlockWith("button_unlock"));
    QCOMPARE(w.sim.receivedLines(), (kitQueries() + QByteArrayList{"$$", "$H", "G4 P0.01"}));
    QVERIFY2(!InfoDialog::instance()->isVisible(), qPrintable(alertText()));
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"-1.000", "-1.000", "-1.000"}), Timeout);
}

// The zero set with G55 and a tool length offset (G43.1) from the console; the board is unplugged
// ("Connection to the machine lost") and comes back on another device. Unlock opens it and homes
// it: the zero from before is not restored, and the window says so.
void TestControllerLossScenario::lostLinkThenUnlockTellsTheZero()
{
    MainWindowFixture::Window w;
    QVERIFY(w.unlockedInGcodeMode());
    Mode_Gcode* page = gcodePage(w.work());
    for (const char* line : {"G55", "G43.1 Z-3"}) {
        const int answered = w.sim.answeredLines();
        QVERIFY(w.enterConsoleLine(QString::fromLatin1(line)));
        QTRY_VERIFY_WITH_TIMEOUT(w.sim.answeredLines() >= answered + 2, Timeout);
    }
    // Homed at machine -1; G55 stored at 0: the work Z is -1 - (-3).
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"-1.000", "-1.000", "2.000"}), Timeout);

    w.sim.closeLink();
    QTRY_COMPARE_WITH_TIMEOUT(w.page(), int(UnlockIndex), Timeout);
    QVERIFY(alertText().startsWith(QStringLiteral("Connection to the machine lost")));
    clearAlert();

    QVERIFY(w.sim.startPty());
    MainWindowFixture::Window::offerPort(w.sim.ptyPath());
    w.sim.clearRecords();
    QVERIFY(w.unlockWith("button_unlock"));
    QCOMPARE(w.sim.receivedLines(), (kitQueries() + QByteArrayList{"$$", "$H", "G4 P0.01"}));
    QVERIFY(InfoDialog::instance()->isVisible());
    QCOMPARE(alertText(), QStringLiteral("The connection to the controller was lost, so the work zero was not "
                                         "restored: set it again."));
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkPosition(page), (QStringList{"-1.000", "-1.000", "-1.000"}), Timeout);
    screenshot(w.window.get(), "vantrell-lost-link-zero.png");
    screenshot(InfoDialog::instance(), "vantrell-lost-link-zero-alert.png");
}

void TestControllerLossScenario::closingGivesNoRestartAlert_data()
{
    QTest::addColumn<bool>("homing"); // closed while the unlock's homing runs
    QTest::newRow("work page") << false;
    QTest::newRow("during the unlock's homing") << true;
}

// Vantrell closed while connected resets the controller: its banner afterwards is no restart (no
// alert keeps the program running), and a homing still running is stopped, not left moving.
void TestControllerLossScenario::closingGivesNoRestartAlert()
{
    QFETCH(bool, homing);
    MainWindowFixture::Window w;
    QVERIFY(w.started && w.settled && QTest::qWaitForWindowExposed(w.window.get()));
    GRBL::GrblSender* sender = Maschine::instance()->getSender();
    QSignalSpy restarts(sender->getStatus(), &GRBL::Status::emitRestarted);
    if (homing) {
        // A homing that takes a while (a minute).
        w.sim.setMotionTimeScale(0.6);
        w.click("button_unlock");
        QTRY_COMPARE_WITH_TIMEOUT(w.sim.state(), QStringLiteral("Home"), Timeout);
    } else {
        QVERIFY(w.unlockWith("button_unlock"));
    }
    QSignalSpy lines(sender->getTransport(), &GRBL::BaseSender::grblinfo);
    w.sim.clearRecords();
    w.window->close();
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(lines.begin(), lines.end(), [](const QList<QVariant>& line) {
            return line.first().toString().startsWith(QLatin1String("Grbl 1.1h"));
        }),
        Timeout);
    QCOMPARE(w.sim.receivedRealtime().count('\x18'), 1);
    // Reset in its homing cycle, the controller stays locked; idle, it stays idle.
    QCOMPARE(w.sim.state(), homing ? QStringLiteral("Alarm") : QStringLiteral("Idle"));
    if (homing)
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [](const QList<QVariant>& line) { return line.first().toString() == QLatin1String("ALARM:6"); }));
    QCoreApplication::processEvents();
    QVERIFY(!InfoDialog::instance()->isVisible());
    QCOMPARE(restarts.count(), 0);
    w.sim.setMotionTimeScale(0);
}

// A machine whose travel and seek rate make its homing longer than GRBL's defaults allow (275.5 s,
// 13.8 s here, scaled; 749 s, 16.5 s here, as its settings say): Unlock reads its settings before
// it homes, and waits for the homing on the wait page; no alert, then the work page.
void TestControllerLossScenario::longHomingOfItsSettingsIsWaitedFor()
{
    MainWindowFixture::Window w;
    QVERIFY(w.started && w.settled && QTest::qWaitForWindowExposed(w.window.get()));
    for (const int axis : {130, 131, 132})
        w.sim.setSetting(axis, 1000);
    w.sim.setSetting(25, 250);
    w.sim.setMotionTimeScale(0.022);
    w.click("button_unlock");
    QCOMPARE(w.page(), int(MainWindowFixture::WaitIndex));
    QTRY_COMPARE_WITH_TIMEOUT(w.sim.state(), QStringLiteral("Home"), Timeout);
    QVERIFY(QTest::qWaitFor([&w] { return w.page() != int(MainWindowFixture::WaitIndex); },
                            Timeout + 17000 * TestTiming::factor()));
    QCOMPARE(w.page(), int(MainWindowFixture::WorkIndex));
    QVERIFY(!InfoDialog::instance()->isVisible());
    QCOMPARE(w.sim.receivedLines().mid(0, 7), (kitQueries() + QByteArrayList{"$$", "$H", "G4 P0.01"}));
    QVERIFY(Maschine::instance()->getSender()->getStatus()->isHomed());
    w.sim.setMotionTimeScale(0);
}

VANTRELL_WINDOW_TEST_MAIN(TestControllerLossScenario)

#include "tst_ControllerLossScenario.moc"
