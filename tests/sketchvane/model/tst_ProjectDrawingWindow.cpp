// Sketchvane's main window on its own X display around what the view shows of a project: while
// the view fills in a project just loaded over many frames, the status bar says that not
// everything is shown yet (a picture of the screen goes to the temporary folder as
// "sketchvane-drawing-incomplete.png"), SAVE meanwhile writes the whole project, and the note goes
// once the drawing is shown whole. Input that changes nothing (wheel notches, arrow keys, a key
// bound to nothing, the pointer and a middle-button drag over the view, also after a LOAD through
// the wizard) leaves the project unchanged: quitting writes nothing, the file keeps its time.
#include "ProjectFixture.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "tests/support/OwnWidgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include "tests/support/TestMain.h"

namespace ProjectDrawingWindow {

using ProjectFixture::addSquare;
using ProjectFixture::drawingOf;
using ProjectFixture::freshStart;
using ProjectFixture::Paints;
using ProjectFixture::Program;

const QString AutosaveFile = QStringLiteral("Projects/temp");
const QString Chosen = QStringLiteral("Projects/chosen.qxdraw");

// The document text of a project file (packed as qCompress packs).
QByteArray textOf(const QString& path)
{
    return qUncompress(ProjectFixture::readBytes(path));
}

// Saves a drawing of `squares` squares to the chosen file, as the user does; returns the drawing.
QStringList savedDrawing(const QString& path, int squares)
{
    Program maker;
    for (int i = 0; i < squares; ++i)
        addSquare(maker.cad(), QPointF(i % 40 * 20, i / 40 * 20), 10);
    ProjectFixture::Answers answers;
    answers.files << path;
    maker.project()->on_project_save_clicked();
    return drawingOf(maker.cad());
}

// Opens the project wizard with "+" and clicks one of its buttons.
void clickInWizard(Program& program, const char* button)
{
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(program.window.get(), QStringLiteral("pushButton"))));
    QVERIFY(QTest::qWaitForWindowExposed(program.project()));
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(program.project(), QLatin1String(button))));
}

// A wheel notch over the window at the point, as the window system delivers it: spontaneous, to
// the window, which hands it to the widget under the pointer and, while that leaves it ignored,
// on to the widgets around it.
void turnWheel(QWindow* window, QPoint at, int delta)
{
    QWheelEvent notch(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&notch);
    qApp->notify(window, &notch);
}

// Sets the file's modification time.
bool setWritten(const QString& path, const QDateTime& time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// What the user does in the window, none of it an edit.
enum class Input { Wheel, Keys, WheelAndKeys, Drag };

} // namespace ProjectDrawingWindow

Q_DECLARE_METATYPE(ProjectDrawingWindow::Input)

namespace ProjectDrawingWindow {

class TestProjectDrawingWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void drawingNotShownWholeIsSaid();
    void inputThatChangesNothingIsNoChange_data();
    void inputThatChangesNothingIsNoChange();

private:
    std::unique_ptr<ProjectFixture::WorkingFolder> folder;
};

void TestProjectDrawingWindow::init()
{
    folder = std::make_unique<ProjectFixture::WorkingFolder>();
    freshStart();
}

void TestProjectDrawingWindow::cleanup()
{
    SketchvanePrompt::setAnswerer(nullptr);
    folder.reset();
    freshStart();
}

void TestProjectDrawingWindow::drawingNotShownWholeIsSaid()
{
    // A project whose drawing the view fills in over many frames: each frame here draws one part.
    const QStringList drawn = savedDrawing(folder->path(Chosen), 1000);
    QVERIFY(QFile::remove(QStringLiteral("Sketchvane/Sketchvane.ini")));
    QVERIFY(QFile::remove(AutosaveFile));
    freshStart();
    Program program;
    auto* view = program.widget()->getRenderEngine();
    view->getScene()->setPieceTime(std::chrono::milliseconds(0));
    auto* note = OwnWidgets::find<QLabel>(program.window.get(), QStringLiteral("drawingIncomplete"));
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
    QTRY_VERIFY(!view->drawingIncomplete());
    QVERIFY(!note->isVisible());

    // LOAD clicked in the wizard: the status bar says that the drawing is not shown whole yet.
    ProjectFixture::Answers answers;
    answers.files << folder->path(Chosen);
    Paints notePaints(note);
    clickInWizard(program, "project_load");
    QTRY_VERIFY(note->isVisible() && notePaints.seen > 0);
    QCOMPARE(note->text(), QStringLiteral("Drawing… not everything is shown yet"));
    QVERIFY(view->drawingIncomplete());
    // Once the note has been painted, a frame of the view later, the screen shows it.
    Paints viewPaints(view);
    QTRY_VERIFY(viewPaints.seen > 0);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir::temp().filePath(QStringLiteral("sketchvane-drawing-incomplete.png")));

    // SAVE meanwhile writes the whole project, not what is shown of it.
    const QString copy = QStringLiteral("Projects/copy.qxdraw");
    answers.files << folder->path(copy);
    QVERIFY(view->drawingIncomplete());
    clickInWizard(program, "project_save");
    QTRY_VERIFY(QFile::exists(copy));
    QCOMPARE(textOf(copy), textOf(Chosen).replace("Name=\"chosen\"", "Name=\"copy\""));
    QCOMPARE(drawingOf(program.cad()), drawn);

    // Once the view has drawn it whole, the note goes.
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 300000);
    QVERIFY(!view->drawingIncomplete());
    QVERIFY(!view->getScene()->incomplete());
}

void TestProjectDrawingWindow::inputThatChangesNothingIsNoChange_data()
{
    QTest::addColumn<bool>("loadFirst");
    QTest::addColumn<Input>("input");
    QTest::newRow("wheel notches over the view") << false << Input::Wheel;
    QTest::newRow("wheel notches after LOAD") << true << Input::Wheel;
    QTest::newRow("arrow keys held, two together, and a key bound to nothing") << false << Input::Keys;
    QTest::newRow("wheel notches and arrow keys after LOAD") << true << Input::WheelAndKeys;
    QTest::newRow("pointer across the view and a drag with the middle button") << false << Input::Drag;
}

void TestProjectDrawingWindow::inputThatChangesNothingIsNoChange()
{
    QFETCH(bool, loadFirst);
    QFETCH(Input, input);
    savedDrawing(folder->path(Chosen), 50);
    QVERIFY(QFile::remove(AutosaveFile));
    QByteArray bytes = ProjectFixture::readBytes(Chosen);
    const QDateTime written(QDate(2001, 1, 1), QTime(0, 0));
    QVERIFY(setWritten(Chosen, written));
    freshStart();
    Program program;
    QCOMPARE(program.cad()->getGraphs().size(), size_t(50));
    auto* view = program.widget()->getRenderEngine();
    program.window->show();
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    QTRY_VERIFY(!view->drawingIncomplete());
    if (loadFirst) {
        // The project opened again through the wizard's LOAD: "+" and LOAD clicked.
        ProjectFixture::Answers answers;
        answers.files << folder->path(Chosen);
        clickInWizard(program, "project_load");
        QTRY_VERIFY(!program.project()->isVisible());
        QTRY_VERIFY(!view->drawingIncomplete());
        QCOMPARE(program.cad()->getGraphs().size(), size_t(50));
        // The main window is active again, as the window manager makes it.
        program.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
        // What the input after the LOAD does to the file is at stake, not LOAD's autosave of the
        // drawing it replaces.
        bytes = ProjectFixture::readBytes(Chosen);
        QVERIFY(setWritten(Chosen, written));
    }
    QWindow* window = program.window->windowHandle();
    const QPoint middle = view->mapTo(program.window.get(), view->rect().center());
    const double zoom = view->getCamera()->getZoom();
    if (input == Input::Wheel || input == Input::WheelAndKeys) {
        // Three notches in and one out, over the view, as the window system delivers them.
        for (int delta : {120, 120, 120, -120})
            turnWheel(window, middle, delta);
        QTRY_VERIFY(view->getCamera()->getZoom() != zoom);
    }
    if (input == Input::Keys || input == Input::WheelAndKeys) {
        // The keys go to the window, which hands them to the widget with the focus: the view,
        // or after LOAD the button "+", which keeps it, and along whose neighbours the arrows
        // move it.
        QCOMPARE(view->hasFocus(), !loadFirst);
        QTest::keyClick(window, Qt::Key_F9);
        const QPointF moved = view->getCamera()->getTranslation();
        QTest::keyPress(window, Qt::Key_Left);
        QTest::keyPress(window, Qt::Key_Up);
        if (!loadFirst)
            QTRY_VERIFY(view->getCamera()->getTranslation().x() != moved.x()
                        && view->getCamera()->getTranslation().y() != moved.y());
        QTest::keyRelease(window, Qt::Key_Up);
        QTest::keyRelease(window, Qt::Key_Left);
        QTest::keyClick(window, Qt::Key_Down);
    }
    if (input == Input::Drag) {
        for (int x = 0; x < view->width(); x += view->width() / 8)
            QTest::mouseMove(window, view->mapTo(program.window.get(), QPoint(x, view->height() / 3)));
        QTest::mousePress(window, Qt::MiddleButton, Qt::NoModifier, middle);
        QTest::mouseMove(window, middle + QPoint(120, 80));
        QTest::mouseRelease(window, Qt::MiddleButton, Qt::NoModifier, middle + QPoint(120, 80));
    }
    // Quitting writes nothing: the project is as it was read.
    QTimer::singleShot(0, program.window.get(), &QWidget::close);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(ProjectFixture::readBytes(Chosen), bytes);
    QCOMPARE(QFileInfo(Chosen).lastModified(), written);
    QVERIFY(!QFile::exists(AutosaveFile));
}

} // namespace ProjectDrawingWindow

TEST_MAIN_FUNCTION(startProjectDrawingWindow)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    ProjectDrawingWindow::TestProjectDrawingWindow test;
    return ProjectFixture::run(test, argc, argv);
}

#include "tst_ProjectDrawingWindow.moc"
