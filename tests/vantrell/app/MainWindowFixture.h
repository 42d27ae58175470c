#pragma once

// The main window with one simulated controller on a pseudo-terminal as its only candidate, as
// the main-window tests share it: its pages by index, its buttons by name, the unlock and the way
// back to the unlock page.
#include "WorkPageFixture.h"
#include "tests/support/OwnWidgets.h"
#include "tests/vantrell/jobs/ToolFixture.h"
#include "vantrell/app/MainWindow.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/Maschine.h"

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

namespace MainWindowFixture {

using namespace WorkPageFixture;

enum Page { UnlockIndex = 0, WorkIndex = 1, WaitIndex = 2 };

// The main window with one simulated controller on a pseudo-terminal as its only candidate.
class Window
{
public:
    // timerScale: the link's waits shortened by this factor (1: as the program has them, for a
    // controller that takes its time as a real one does).
    explicit Window(double timerScale = 0.05)
    {
        GRBL::STATES::BaseState::setTimerScale(timerScale);
        started = sim.startPty();
        sim.setBannerOnConnect(true);
        offerPort(sim.ptyPath());
        window = std::make_unique<MainWindow>();
        window->resize(1100, 760);
        window->show();
        // Both connection state machines start from the event loop and report their user state,
        // which shows the unlock page; a user's first click comes after that.
        QSignalSpy reset(window.get(), &MainWindow::signal_reset);
        settled = QTest::qWaitFor([&reset] { return reset.count() == 2; }, Timeout);
    }

    static void offerPort(const QString& path) { qputenv("VANTRELL_EXTRA_PORTS", path.toUtf8()); }

    int page() const { return child<QStackedWidget>(window.get(), "stackedWidget")->currentIndex(); }
    // Clicks the button once it takes clicks (the unlock page's take none for a moment after a stop).
    void click(const char* name)
    {
        auto* button = child<QPushButton>(window.get(), name);
        if (QTest::qWaitFor([button] { return button->isEnabled(); }, Timeout))
            button->click();
    }
    QMovie::MovieState animation() const { return child<QLabel>(window.get(), "label_unlock_video")->movie()->state(); }
    Interface* work() const { return child<Interface>(window.get(), "Interface_"); }

    // Unlocks with the given button and waits for the work page.
    bool unlockWith(const char* button)
    {
        click(button);
        return page() == WaitIndex && QTest::qWaitFor([this] { return page() == WorkIndex; }, Timeout);
    }

    // Switches the language with its flag button on the unlock page, as a user does, and unlocks.
    bool unlockIn(const QString& flag)
    {
        if (page() != UnlockIndex && !backToUnlockPage())
            return false;
        click(flag.toLatin1().constData());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        return unlockWith("button_unlock");
    }

    // Soft reset from the work page and back on the unlock page, once its buttons take clicks.
    bool backToUnlockPage()
    {
        window->emergencyStop();
        return QTest::qWaitFor([this] { return page() == UnlockIndex && unlockButtonsTakeClicks(); }, Timeout);
    }

    // The unlock page's buttons take clicks (they take none for a moment after a stop).
    bool unlockButtonsTakeClicks() const
    {
        return child<QPushButton>(window.get(), "button_unlock")->isEnabled();
    }

    // Unlocks with TEST: the work page shows at once, the unlock runs behind it; waits for its end.
    bool unlockWithTest()
    {
        QSignalSpy ready(Maschine::instance()->getSender(), &GRBL::GrblSender::emitMainSpace);
        click("TestUnlock");
        return page() == WorkIndex && ready.wait(Timeout);
    }

    // The window on its own display, unlocked (homing), showing the work page's G-code mode.
    bool unlockedInGcodeMode()
    {
        if (!started || !settled || !QTest::qWaitForWindowExposed(window.get()) || !unlockWith("button_unlock"))
            return false;
        QTest::mouseClick(child(work(), "button_gcode"), Qt::LeftButton);
        return gcodePage(work())->isVisible();
    }

    // Unlocked on the G-code page, with a job running one long move at the machine's real speed.
    bool runningSlowJob(const QTemporaryDir& dir)
    {
        if (!unlockedInGcodeMode())
            return false;
        sim.setMotionTimeScale(1.0);
        return openAndStart(work(), writeProgram(dir, QStringLiteral("slow.nc"), {"G1 X-200 F10"}))
               && QTest::qWaitFor([this] { return sim.receivedLines().contains("G1X-200F10"); }, Timeout);
    }

    // Types the line into the G-code page's console and enters it, as a user does.
    bool enterConsoleLine(const QString& line)
    {
        auto* console = child<QLineEdit>(gcodePage(work()), "input_user");
        // The X server has no window manager to give the window the input when the user clicks it.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get(), Timeout))
            return false;
        QTest::mouseClick(console, Qt::LeftButton);
        if (!QTest::qWaitFor([console] { return console->hasFocus(); }, Timeout))
            return false;
        QTest::keyClicks(console, line);
        QTest::keyClick(console, Qt::Key_Return);
        return true;
    }

    // Sets the work zero where the machine stands with the G-code page's Set X, Set Y and Set Z
    // buttons, and waits until the page shows it.
    bool setZeroHere()
    {
        Mode_Gcode* page = gcodePage(work());
        PromptSeam::setAnswerer([](const PromptSeam::Request&, QString* answer) {
            *answer = QStringLiteral("0");
            return true;
        });
        bool clicked = true;
        for (const char* button : {"button_setx", "button_sety", "button_setz"})
            clicked = OwnWidgets::click(child<QPushButton>(page, button)) && clicked;
        PromptSeam::setAnswerer({});
        return clicked && QTest::qWaitFor([page] {
            return shownWorkPosition(page) == QStringList{"0.000", "0.000", "0.000"};
        }, Timeout);
    }

    // Stops the running job with the work page's Stop button and waits for the unlock page and
    // for the controller's answer to the reset, after which a user unlocks.
    bool stopJob()
    {
        if (!OwnWidgets::click(child<QToolButton>(work(), "button_stop")))
            return false;
        return QTest::qWaitFor([this] { return page() == UnlockIndex; }, Timeout)
               && QTest::qWaitFor([] { return Maschine::instance()->getSender()->getStatus()->isBannerSeen(); },
                                  Timeout);
    }

    // Runs a job that moves to work (-20, -30) and waits there in a dwell, stops it there with the
    // Stop button, and clears the controller's records for what follows.
    bool jobStoppedInDwell(const QTemporaryDir& dir)
    {
        // The dwell takes its time only with motion that takes time.
        sim.setMotionTimeScale(0.1);
        const bool stopped = openAndStart(work(), writeProgram(dir, QStringLiteral("dwell.nc"), {"G0 X-20 Y-30", "G4 P60"}))
                             && QTest::qWaitFor([this] {
                                    return sim.receivedLines().contains("G4P60") && sim.state() == QLatin1String("Idle");
                                }, Timeout)
                             && stopJob();
        sim.setMotionTimeScale(0);
        sim.clearRecords();
        return stopped;
    }

    GrblSimulator sim;
    std::unique_ptr<MainWindow> window;
    bool started = false;
    bool settled = false;
};

// What the window scenarios share: the protocol's waits shortened, no pre or post G-code, manual
// tool changes without measuring.
inline void prepareScenarios()
{
    // 2000 ms between resets becomes 100 ms: the unlock gives up after half a second.
    GRBL::STATES::BaseState::setTimerScale(0.05);
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
    ToolFixture::writeSetup(SettingsToolChange::Manual, false);
}

// What the kit board's unlock sends before it unlocks or homes.
inline QByteArrayList kitQueries()
{
    return {"(VRX:Version)", "(VRX:Version)", "(VRX:R|00000)", "(VRX:P|00000)"};
}

// What reached the controller of everything the link wrote until now: a jog cancel, which an idle
// machine ignores, is written straight to the transport as a marker, and waited for.
inline bool everythingArrived(GrblSimulator& sim)
{
    GRBL::Message::GrblMessagePtr cancel = GRBL::Message::makeMessage<GRBL::Message::Speed>(GRBL::Message::JogCancel);
    const int before = sim.receivedRealtime().count('\x85');
    Maschine::instance()->getSender()->getTransport()->writeMessage(cancel);
    return QTest::qWaitFor([&] { return sim.receivedRealtime().count('\x85') > before; }, Timeout);
}

} // namespace MainWindowFixture
