#pragma once

// What the work-page tests share: the work page on a simulated controller whose link is in its
// main state, the G-code page and the form's widgets by name, programs written to files, and the
// boxes and alerts on screen.
// The work area shows the 3D view, whose Qt 3D window leaves its engine's objects behind.
#include "tests/support/AlertText.h"
#include "tests/support/Qt3dEngineLeaks.h"
#include "tests/vantrell/jobs/JobFixture.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/Interface.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Speed.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace WorkPageFixture {

using JobFixture::Timeout;

inline Mode_Gcode* gcodePage(QWidget* work)
{
    return work->findChild<Mode_Gcode*>(QStringLiteral("GCODE"));
}

template<typename T = QWidget>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

using ::alertText;

inline void clearAlert()
{
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

// The visible message box with the title; null when there is none.
inline QMessageBox* box(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QMessageBox*>(widget))
            if (found->isVisible() && found->windowTitle() == title)
                return found;
    return nullptr;
}

// What reached the controller since its records were cleared, without the status queries: lines
// with their "\n", real-time bytes alone.
inline QList<QByteArray> traffic(const GrblSimulator& sim)
{
    QList<QByteArray> events = sim.events();
    events.removeAll(QByteArray("?"));
    return events;
}

// What reached the controller (as traffic gives it) of everything written until now: a jog
// cancel, which an idle machine ignores, is written behind it as a marker and waited for, and is
// left out. A line "(marker not arrived)" ends the list when it did not come.
inline QList<QByteArray> trafficUntilNow(GRBL::GrblSender& sender, const GrblSimulator& sim)
{
    const QByteArray marker(1, char(0x85));
    GRBL::Message::GrblMessagePtr cancel = GRBL::Message::makeMessage<GRBL::Message::Speed>(GRBL::Message::JogCancel);
    sender.writeMessage(cancel);
    QList<QByteArray> events;
    const bool arrived = QTest::qWaitFor([&] {
        events = traffic(sim);
        return events.contains(marker);
    }, Timeout);
    if (!arrived)
        return events << "(marker not arrived)";
    events.removeAt(events.lastIndexOf(marker));
    return events;
}

// Saves what the window shows now into the temporary folder under the name.
inline void screenshot(QWidget* window, const char* name)
{
    // A widget may hold its paint for a turn of the event loop (the browser's table after a new
    // program), layouts and updates still posted come next; grab() then paints what the window
    // shows.
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    QTRY_VERIFY(std::all_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
        return widget->updatesEnabled() || !widget->isVisible();
    }));
    QCoreApplication::sendPostedEvents();
    window->grab().save(QDir::temp().filePath(QLatin1String(name)));
}

inline QString writeProgram(const QTemporaryDir& dir, const QString& name, const QStringList& lines)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return path;
}

// The work position the G-code page shows.
inline QStringList shownWorkPosition(Mode_Gcode* page)
{
    return {child<QLabel>(page, "label_x")->text(), child<QLabel>(page, "label_y")->text(),
            child<QLabel>(page, "label_z")->text()};
}

// Opens the program with the G-code page's file button and starts it with the work page's.
inline bool openAndStart(QWidget* work, const QString& path)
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

inline bool loadProgram(Mode_Gcode* page, const QString& path)
{
    page->openFile(path);
    return QTest::qWaitFor([page] { return !page->isReading(); }, Timeout) && page->isLoaded();
}

// The work page on a simulated controller, in G-code mode.
class WorkPage
{
public:
    bool open()
    {
        if (!link.open())
            return false;
        work.resize(1000, 700);
        work.setSender(&link.sender);
        child<QToolButton>(&work, "button_gcode")->click();
        page = gcodePage(&work);
        return page != nullptr;
    }

    QToolButton* playButton() { return child<QToolButton>(&work, "button_play_pause"); }
    QString chip() { return child<QToolButton>(&work, "button_time")->text(); }

    JobFixture::Link link;
    Interface work;
    Mode_Gcode* page = nullptr;
};

} // namespace WorkPageFixture
