// Sketchvane's main window while a project is written or read, on its own X display: SAVE and
// LOAD clicked in the project wizard and quitting after an edit write the file on a worker held
// at a gate (the global pool's threads) until the test has seen, from the running window, the box
// that names the file (after its half second), a timer of the GUI thread ticking and a click on a
// tool button dropped;
// the file then holds the drawing as it was when the work began. Started on a large last project,
// the window is painted and the box "Opening …" shown while the project is still read; Cancel
// there leaves the project unread and untouched, also while it decodes a picture that would take
// minutes (an SVG drawing of 19,999 translucent circles), which stops where it stands. Screenshots
// of the window with the box go to the temporary folder as "sketchvane-project-progress-<road>.png"
// (SAVE, LOAD, quit). What was read is taken over into the drawing while the window answers a timer
// of its own; a click on the project button then is held back, the timer's autosave writes nothing
// of a drawing half taken over, and a request to quit ends the program once the drawing is whole,
// writing nothing ("sketchvane-taking-over.png" and "sketchvane-taken-over.png").
#include "ProjectFixture.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/PictureDecoder.h"
#include "sketchvane/model/ProjectFile.h"
#include "tests/sketchvane/editor/LogCapture.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/PaintCount.h"
#include "tests/support/PoolGate.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QThreadPool>
#include <QWindow>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <algorithm>
#include <functional>
#include <optional>

namespace ProjectWindow {

using ProjectFixture::addSquare;
using ProjectFixture::drawingOf;
using ProjectFixture::freshStart;
using ProjectFixture::Program;

const QString AutosaveFile = QStringLiteral("Projects/temp");
const QString Chosen = QStringLiteral("Projects/chosen.qxdraw");

// The box of project work, when it is shown.
QWidget* shownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("projectProgress") && widget->isVisible())
            return widget;
    return nullptr;
}

// The document text of a project file; the reason when it cannot be read.
QByteArray textOf(const QString& path)
{
    QByteArray text;
    QString reason;
    return ProjectFile::read(path, &text, &reason) ? text : reason.toUtf8();
}

// What the running window showed and did while the work was under way, looked at by a timer of
// the GUI thread; once the box is shown and a click was tried, the gate is opened.
struct Watch
{
    QString title;
    QString text;
    int ticksWhileShown = 0;
    bool clickDropped = false;
};

// Watches the work that `act` starts, with the pool held until the box is seen.
Watch watched(Program& program, const QString& road, const std::function<void()>& act)
{
    Watch watch;
    auto gate = std::make_unique<PoolGate>(QThreadPool::globalInstance());
    QTimer looking;
    QObject::connect(&looking, &QTimer::timeout, [&] {
        QWidget* box = shownBox();
        if (!box || !gate)
            return;
        if (watch.title.isEmpty()) {
            watch.title = box->windowTitle();
            watch.text = box->findChild<QLabel*>()->text();
            // A user's click on a tool button goes nowhere while the work runs.
            auto* path = OwnWidgets::find<QPushButton>(program.window.get(), QStringLiteral("button_cad_pfad"));
            QTest::mouseClick(path, Qt::LeftButton);
            watch.clickDropped = !path->isChecked();
            return;
        }
        // The timer goes on ticking with the box shown on the screen: the window answers.
        if (!box->windowHandle() || !box->windowHandle()->isExposed() || ++watch.ticksWhileShown < 3)
            return;
        // A picture of the screen, where the platform has one to give.
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir::temp().filePath(QStringLiteral("sketchvane-project-progress-%1.png").arg(road)));
        gate.reset();
    });
    looking.start(5);
    act();
    gate.reset();
    return watch;
}

// Counts the paint events of the window's widgets while the box says that a project is being
// opened.
class PaintsWhileOpening : public QObject
{
public:
    explicit PaintsWhileOpening(QWidget* window) : window(window) { qApp->installEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* box = shownBox();
        if (event->type() == QEvent::Paint && widget && widget->window() == window && box
            && box->windowTitle() == QLatin1String("Opening the project"))
            ++seen;
        return false;
    }

private:
    QWidget* window;
};

// Saves a project of `count` squares to `path` with the program's SAVE; the drawing saved.
QStringList savedSquares(const QString& path, int count)
{
    Program maker;
    for (int i = 0; i < count; ++i)
        addSquare(maker.cad(), QPointF(i * 20, i % 7), 10);
    const QStringList drawn = drawingOf(maker.cad());
    ProjectFixture::Answers answers;
    answers.files << path;
    maker.project()->on_project_save_clicked();
    return drawn;
}

// The take-over of what an open read, as the window shows it: from the moment the opening can no
// longer be cancelled (the box's Cancel button goes) until the title names the project. Counts the
// ticks of a timer of the GUI thread meanwhile, and does `during` at the first of them.
class TakeOverWatch : public QObject
{
public:
    explicit TakeOverWatch(std::function<void()> during) : during(std::move(during))
    {
        qApp->installEventFilter(this);
        ticking.setTimerType(Qt::PreciseTimer);
        connect(&ticking, &QTimer::timeout, this, [this] {
            if (!takingOver)
                return;
            const qint64 now = clock.elapsed();
            longestGapMs = std::max(longestGapMs, now - lastTick);
            lastTick = now;
            if (ticks++ == 0 && this->during)
                this->during();
        });
        ticking.start(5);
    }
    bool began = false;
    bool ended = false;
    int ticks = 0;
    qint64 takeOverMs = 0;
    qint64 longestGapMs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::HideToParent && watched->objectName() == QLatin1String("cancel") && watched->parent()
            && watched->parent()->objectName() == QLatin1String("projectProgress") && !began) {
            began = takingOver = true;
            clock.start();
            lastTick = 0;
        } else if (event->type() == QEvent::WindowTitleChange && takingOver && qobject_cast<MainWindow*>(watched)) {
            takingOver = false;
            ended = true;
            takeOverMs = clock.elapsed();
            longestGapMs = std::max(longestGapMs, takeOverMs - lastTick);
        }
        return false;
    }

private:
    std::function<void()> during;
    QTimer ticking;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    bool takingOver = false;
};

} // namespace ProjectWindow

using namespace ProjectWindow;

class TestProjectWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void writingGoesOnWhileTheWindowAnswers_data();
    void writingGoesOnWhileTheWindowAnswers();
    void lastProjectIsReadWithTheWindowShown_data();
    void lastProjectIsReadWithTheWindowShown();
    void takeOverLetsTheWindowAnswer_data();
    void takeOverLetsTheWindowAnswer();

private:
    std::unique_ptr<ProjectFixture::WorkingFolder> folder;
};

void TestProjectWindow::init()
{
    folder = std::make_unique<ProjectFixture::WorkingFolder>();
    freshStart();
}

void TestProjectWindow::cleanup()
{
    SketchvanePrompt::setAnswerer(nullptr);
    folder.reset();
    freshStart();
}

void TestProjectWindow::writingGoesOnWhileTheWindowAnswers_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file"); // the file written
    QTest::newRow("SAVE") << "SAVE" << "Save Project" << Chosen;
    QTest::newRow("LOAD after an edit") << "LOAD" << "Saving the drawing" << AutosaveFile;
    QTest::newRow("quitting after an edit") << "quit" << "Saving the drawing" << AutosaveFile;
}

void TestProjectWindow::writingGoesOnWhileTheWindowAnswers()
{
    QFETCH(QString, road);
    QFETCH(QString, title);
    QFETCH(QString, file);
    // A project to load, written before.
    QStringList other;
    {
        Program maker;
        addSquare(maker.cad(), QPointF(500, 500), 40, Qt::blue);
        other = drawingOf(maker.cad());
        ProjectFixture::Answers answers;
        answers.files << Chosen;
        maker.project()->on_project_save_clicked();
    }
    QVERIFY(QFile::remove(QStringLiteral("Sketchvane/Sketchvane.ini")));
    freshStart();
    Program program;
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
    for (int i = 0; i < 300; ++i)
        addSquare(program.cad(), QPointF(i * 20, i % 7), 10);
    const QStringList drawn = drawingOf(program.cad());
    QByteArray expected = program.project()->documentText();
    ProjectFixture::Answers answers;
    Watch watch;
    if (road == QLatin1String("quit")) {
        watch = watched(program, road, [&program] {
            QTimer::singleShot(0, program.window.get(), &QWidget::close);
            QCOMPARE(QCoreApplication::exec(), 0);
        });
    } else {
        if (road == QLatin1String("SAVE")) {
            QVERIFY(QFile::remove(Chosen));
            expected.replace("Name=\"\"", "Name=\"chosen\"");
        }
        answers.files << folder->path(Chosen);
        QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(program.window.get(), QStringLiteral("pushButton"))));
        QVERIFY(QTest::qWaitForWindowExposed(program.project()));
        auto* pill = OwnWidgets::find<QPushButton>(program.project(), QLatin1String(road == QLatin1String("SAVE") ? "project_save" : "project_load"));
        watch = watched(program, road, [pill] { QVERIFY(OwnWidgets::click(pill)); });
    }
    QCOMPARE(watch.title, title);
    QCOMPARE(watch.text, title == QLatin1String("Save Project")
                             ? QStringLiteral("Saving the project to %1…").arg(QDir::toNativeSeparators(folder->path(Chosen)))
                             : QStringLiteral("Saving the drawing to %1…").arg(QDir::toNativeSeparators(AutosaveFile)));
    QVERIFY(watch.ticksWhileShown >= 3);
    QVERIFY(watch.clickDropped);
    QVERIFY(!shownBox());
    // The file holds the drawing as it was when the work began.
    QCOMPARE(textOf(file), expected);
    if (road == QLatin1String("LOAD"))
        QCOMPARE(drawingOf(program.cad()), other);
    else if (road == QLatin1String("SAVE"))
        QCOMPARE(drawingOf(program.cad()), drawn);
}

void TestProjectWindow::lastProjectIsReadWithTheWindowShown_data()
{
    QTest::addColumn<bool>("cancelled");
    // The text of the last project; empty for one of 20,000 squares.
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("read to its end") << false << QByteArray();
    QTest::newRow("cancelled") << true << QByteArray();
    const QByteArray circle("<circle cx=\"2000\" cy=\"2000\" r=\"1900\" fill=\"#204080\" fill-opacity=\"0.1\"/>");
    const QByteArray drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">"
                               + circle.repeated(19999) + "</svg>";
    QTest::newRow("cancelled while its picture is decoded")
        << true
        << "<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <CAD>\n  <Importer>\n   <Image name=\"circles.svg\"><![CDATA["
               + drawing.toBase64() + "]]></Image>\n  </Importer>\n </CAD>\n</VantrellDrawFile>\n";
}

void TestProjectWindow::lastProjectIsReadWithTheWindowShown()
{
    QFETCH(bool, cancelled);
    QFETCH(QByteArray, text);
    // A last project that takes a while to read.
    QStringList drawn;
    if (!text.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(folder->path(Chosen)).path()));
        QVERIFY(ProjectFixture::writeBytes(folder->path(Chosen), qCompress(text)));
        QSettings(QStringLiteral("Sketchvane/Sketchvane.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("file_path"), folder->path(Chosen));
    } else {
        drawn = savedSquares(folder->path(Chosen), 20000);
    }
    const QByteArray bytes = ProjectFixture::readBytes(Chosen);
    // The box shows at once here, not after half a second.
    freshStart(0.001);
    {
        MainWindow window;
        Project* project = static_cast<Sketchvane*>(window.centralWidget())->getProject();
        PaintsWhileOpening paints(&window);
        window.show();
        QString opening;
        bool cancelClicked = false;
        QElapsedTimer sinceCancel;
        // A picture's decoding is seen starting in the log.
        std::optional<LogCapture> log;
        if (!text.isEmpty())
            log.emplace();
        bool decoding = false;
        // Turns of the window seen while the picture is decoded.
        int turnsDecoding = 0;
        QTimer looking;
        connect(&looking, &QTimer::timeout, [&] {
            QWidget* box = shownBox();
            if (!box)
                return;
            if (opening.isEmpty())
                opening = box->findChild<QLabel*>()->text();
            // Cancelled once the window was seen painted meanwhile (and, with a picture, taking its
            // turns while the picture is being decoded).
            decoding = decoding || (log && !log->take(QStringLiteral("PictureDecoder::finish decoding")).isEmpty());
            turnsDecoding += decoding;
            if (cancelled && !cancelClicked && paints.seen > 0 && (!log || turnsDecoding > 10)) {
                cancelClicked = true;
                sinceCancel.start();
                QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
            }
        });
        looking.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(!project->lastProjectPending() && !shownBox(), 600000);
        // A picture's decoding stopped where it stood, long before its processor time was out.
        if (cancelled)
            QVERIFY2(sinceCancel.elapsed() < PictureDecoder::DecodeLimitMs, qPrintable(QString::number(sinceCancel.elapsed())));
        if (log) {
            QVERIFY(decoding);
            const QStringList decoded = log->take(QStringLiteral("PictureDecoder::finish decoded"));
            QCOMPARE(decoded.size(), 1);
            qInfo("%s", qPrintable(decoded.first()));
        }
        QCOMPARE(opening, QStringLiteral("Opening %1…").arg(QDir::toNativeSeparators(folder->path(Chosen))));
        // The main window was painted while the box said the project was being read.
        QVERIFY(paints.seen > 0);
        if (!cancelled) {
            QCOMPARE(drawingOf(ModuleRegistry::instance()->getCadMode()), drawn);
            QCOMPARE(window.windowTitle(), QStringLiteral("chosen.qxdraw"));
        } else {
            QVERIFY(ModuleRegistry::instance()->getCadMode()->getGraphs().empty());
            QVERIFY(window.windowTitle() != QLatin1String("chosen.qxdraw"));
            // Quitting writes nothing over the project not read.
            project->saveOnQuit();
        }
    }
    ModuleRegistry::resetForTest();
    QCOMPARE(ProjectFixture::readBytes(Chosen), bytes);
}

void TestProjectWindow::takeOverLetsTheWindowAnswer_data()
{
    // What comes while what was read is being taken over.
    QTest::addColumn<QString>("during");
    QTest::newRow("a click on the project button and the timer's autosave") << "click";
    QTest::newRow("a request to quit") << "quit";
}

void TestProjectWindow::takeOverLetsTheWindowAnswer()
{
    QFETCH(QString, during);
    // A last project whose take-over takes the window turns.
    const QStringList drawn = savedSquares(folder->path(Chosen), 40000);
    const QByteArray bytes = ProjectFixture::readBytes(Chosen);
    QSettings(QStringLiteral("Sketchvane/Sketchvane.ini"), QSettings::IniFormat).setValue(QStringLiteral("file_path"), folder->path(Chosen));
    QVERIFY(QFile::remove(AutosaveFile));
    freshStart(0.001);
    {
        MainWindow window;
        Project* project = static_cast<Sketchvane*>(window.centralWidget())->getProject();
        auto* projectButton = OwnWidgets::find<QPushButton>(&window, QStringLiteral("pushButton"));
        bool quitAsked = false;
        TakeOverWatch watch([&] {
            if (during == QLatin1String("click")) {
                // Held back, as every input while the project is opened: the wizard stays closed.
                QTest::mouseClick(projectButton, Qt::LeftButton);
                // Nothing is written of a drawing half taken over.
                project->saveTempInBackground();
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QDir::temp().filePath(QStringLiteral("sketchvane-taking-over.png")));
            } else {
                // As a request to terminate does.
                QCoreApplication::quit();
                quitAsked = true;
            }
        });
        window.show();
        if (during == QLatin1String("quit")) {
            // The program ends once the drawing is whole; quitting autosaves nothing, as nothing
            // changed.
            QCOMPARE(QCoreApplication::exec(), 0);
            QVERIFY(quitAsked);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!project->lastProjectPending() && !shownBox(), 600000);
            // The click went nowhere; an autosave once the drawing is whole writes nothing either:
            // nothing changed since it was read.
            QVERIFY(!project->isVisible());
            project->saveTemp();
            if (during == QLatin1String("click")) {
                // Once the view has drawn the drawing whole.
                auto* view = window.findChild<RenderEngine2D*>();
                PaintCount painted(view);
                view->update();
                QVERIFY(QTest::qWaitFor([&] {
                    return painted.seen > 0 && !view->drawingIncomplete() && !view->getScene()->refining();
                }, 600000));
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QDir::temp().filePath(QStringLiteral("sketchvane-taken-over.png")));
            }
        }
        qInfo("taken over in %lld ms, the timer ticking %d times, at most %lld ms apart", watch.takeOverMs, watch.ticks,
              watch.longestGapMs);
        QVERIFY(watch.began && watch.ended);
        // The window answered its timer meanwhile.
        QVERIFY2(watch.ticks >= 1, qPrintable(QString::number(watch.ticks)));
        QCOMPARE(drawingOf(ModuleRegistry::instance()->getCadMode()), drawn);
        QCOMPARE(window.windowTitle(), QStringLiteral("chosen.qxdraw"));
    }
    ModuleRegistry::resetForTest();
    QCOMPARE(ProjectFixture::readBytes(Chosen), bytes);
    QVERIFY(!QFile::exists(AutosaveFile));
}

TEST_MAIN_FUNCTION(startProjectWindow)
{
    QApplication app(argc, argv);
    TestProjectWindow test;
    return ProjectFixture::run(test, argc, argv);
}

#include "tst_ProjectWindow.moc"
