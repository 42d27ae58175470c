// Sketchvane's main window on its own X display around what the view shows of a project: while
// the view fills in a project just loaded over many frames, the status bar says that not
// everything is shown yet (a picture of the screen goes to the temporary folder as
// "sketchvane-drawing-incomplete.png"), SAVE meanwhile writes the whole project, and the note goes
// once the drawing is shown whole. Input that changes nothing (a wheel notch, keys bound to
// nothing) leaves the project unchanged: quitting writes nothing.
#include "ProjectFixture.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "tests/support/OwnWidgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <QWheelEvent>
#include "tests/support/TestMain.h"

namespace ProjectDrawingWindow {

using ProjectFixture::addSquare;
using ProjectFixture::drawingOf;
using ProjectFixture::freshStart;
using ProjectFixture::Program;

const QString AutosaveFile = QStringLiteral("Projects/temp");
const QString Chosen = QStringLiteral("Projects/chosen.qxdraw");

// The document text of a project file (packed as qCompress packs).
QByteArray textOf(const QString& path)
{
    return qUncompress(ProjectFixture::readBytes(path));
}

// Counts the paint events of one widget.
class Paints : public QObject
{
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++seen;
        return false;
    }
};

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

class TestProjectDrawingWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void drawingNotShownWholeIsSaid();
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

void TestProjectDrawingWindow::inputThatChangesNothingIsNoChange()
{
    savedDrawing(folder->path(Chosen), 50);
    QVERIFY(QFile::remove(AutosaveFile));
    const QByteArray bytes = ProjectFixture::readBytes(Chosen);
    const QDateTime written = QFileInfo(Chosen).lastModified();
    freshStart();
    Program program;
    QCOMPARE(program.cad()->getGraphs().size(), size_t(50));
    auto* view = program.widget()->getRenderEngine();
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
    QTRY_VERIFY(!view->drawingIncomplete());
    // A wheel notch over the view, a key bound to nothing and an arrow key, through the window.
    const double zoom = view->getCamera()->getZoom();
    const QPointF middle = view->mapTo(program.window.get(), view->rect().center());
    QWheelEvent notch(middle, program.window->mapToGlobal(middle.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(program.window->windowHandle(), &notch);
    QTRY_VERIFY(view->getCamera()->getZoom() != zoom);
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(program.window->windowHandle(), Qt::Key_F9);
    QTest::keyClick(program.window->windowHandle(), Qt::Key_Left);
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
