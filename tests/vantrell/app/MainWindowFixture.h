#pragma once

// The main window with one simulated controller on a pseudo-terminal as its only candidate, as
// the main-window tests share it: its pages by index, its buttons by name, the unlock and the way
// back to the unlock page.
#include "WorkPageFixture.h"
#include "vantrell/app/MainWindow.h"

#include <QLabel>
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
    Window()
    {
        GRBL::STATES::BaseState::setTimerScale(0.05);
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
    void click(const char* name) { child<QPushButton>(window.get(), name)->click(); }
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

    // Soft reset from the work page and back on the unlock page.
    bool backToUnlockPage()
    {
        window->emergencyStop();
        return QTest::qWaitFor([this] { return page() == UnlockIndex; }, Timeout);
    }

    GrblSimulator sim;
    std::unique_ptr<MainWindow> window;
    bool started = false;
    bool settled = false;
};

} // namespace MainWindowFixture
