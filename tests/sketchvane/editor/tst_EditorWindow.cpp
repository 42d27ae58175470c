// The editor in a real window (an X server of its own, Mesa's software OpenGL): keys, wheel
// and mouse given to the 2D view of the program's main window open the drawing pie, the CAD main
// pie and, through its "CAM" item, CAM with its main pie. The screen is grabbed with each pie
// open ("sketchvane-drawing-pie.png" and "sketchvane-cam-pie.png" in the temporary folder). The
// drawing's lines show over a background picture up to the drawing's own level and under it
// above that, before and after a zoom step.
#include "EditorFixture.h"
#include "WindowProgram.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/states/CAMPieMainState.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "tests/sketchvane/model/DrawingFixture.h"
#include "tests/sketchvane/model/ProjectFixture.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include "tests/support/TestMain.h"

using WindowProgram::Timeout;

class TestEditorWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (CTest gives it an X server of its own)");
        EditorFixture::freshStart();
    }
    void cleanup() { ModuleRegistry::resetForTest(); }
    void piesOpenInTheWindow();
    void linesOverBackgroundPicture_data();
    void linesOverBackgroundPicture();

private:
    // Shows the main window at the size the program opens with; `view` is its 2D view.
    void showWindow(MainWindow& window, RenderEngine2D*& view);
    // Grabs the screen until it shows enough of the colour, and saves the last grab.
    bool screenShows(const QColor& colour, const QString& file);
};

void TestEditorWindow::showWindow(MainWindow& window, RenderEngine2D*& view)
{
    window.resize(945, 686);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, Timeout));
    view = window.findChild<RenderEngine2D*>(QStringLiteral("render_engine"));
}

bool TestEditorWindow::screenShows(const QColor& colour, const QString& file)
{
    QImage image;
    const bool shown = QTest::qWaitFor(
        [&] {
            image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return WindowProgram::countColour(image, colour) > 2000;
        },
        Timeout);
    image.save(QDir::temp().filePath(file));
    return shown;
}

void TestEditorWindow::piesOpenInTheWindow()
{
    MainWindow window;
    RenderEngine2D* view = nullptr;
    showWindow(window, view);
    QVERIFY(view);
    auto* host = window.findChild<Sketchvane*>()->getStateMaschine();
    QTRY_VERIFY(host->getMachine()->isRunning());
    CADMode* cad = ModuleRegistry::instance()->getCadMode();

    // The wheel zooms, an arrow pans.
    const QPoint middle(view->width() / 2, view->height() / 2);
    QWheelEvent wheel(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    QTRY_COMPARE(view->getCamera()->getZoom(), double(1.3f));
    const double zoomedX = view->getCamera()->getTranslation().x();
    QTest::keyPress(view, Qt::Key_Right);
    QTRY_VERIFY(view->getCamera()->getTranslation().x() >= zoomedX + 6);
    QTest::keyRelease(view, Qt::Key_Right);

    // W opens the drawing pie, with its green and red segments.
    QTest::keyPress(view, Qt::Key_W);
    QTRY_VERIFY(cad->getDrawPie()->visible);
    QVERIFY2(screenShows(QColor("#ff3838"), QStringLiteral("sketchvane-drawing-pie.png")), "no drawing pie on the screen");
    QTest::keyRelease(view, Qt::Key_W);
    QTRY_VERIFY(!cad->getDrawPie()->visible);
    // Closed on no item: drawing with no tool. A right press ends drawing.
    CADState* cadState = host->getMachine()->findChild<CADState*>();
    QTRY_VERIFY(host->getMachine()->configuration().contains(cadState->getDrawState()->getToolsIdle()));
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, middle);
    QTRY_VERIFY(host->getMachine()->configuration().contains(cadState->getNormalState()->getToolsIdle()));

    // A left press opens the main pie; its "CAM" item enters CAM.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, middle);
    QTRY_VERIFY(cad->getMainPie()->visible);
    QTRY_VERIFY(!cad->getMainPie()->getPieRect().isEmpty());
    const QPoint onCam = EditorFixture::Editor::onPie(cad->getMainPie(), 180);
    QMouseEvent move(QEvent::MouseMove, onCam, view->mapToGlobal(onCam), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, onCam);
    CAMState* cam = host->getMachine()->findChild<CAMState*>();
    QTRY_VERIFY(host->getMachine()->configuration().contains(cam));

    // In CAM a left press opens the CAM main pie.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, middle);
    QTRY_VERIFY(cam->getMainPieState()->getPie()->visible);
    QVERIFY2(screenShows(QColor("#ff9f1a"), QStringLiteral("sketchvane-cam-pie.png")), "no CAM pie on the screen");
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, middle);
    QTRY_VERIFY(!cam->getMainPieState()->getPie()->visible);
}

void TestEditorWindow::linesOverBackgroundPicture_data()
{
    QTest::addColumn<QString>("level"); // typed into "Z Wert"; none for a new picture
    QTest::addColumn<QColor>("crossing");
    const QColor line(0, 0, 255);
    QTest::newRow("new picture") << QString() << line;
    QTest::newRow("level 2, as loaded") << QStringLiteral("2") << line;
    QTest::newRow("the drawing's level 5") << QStringLiteral("5") << line;
    QTest::newRow("above the drawing, level 6") << QStringLiteral("6") << QColor(255, 0, 0);
}

void TestEditorWindow::linesOverBackgroundPicture()
{
    QFETCH(QString, level);
    QFETCH(QColor, crossing);
    MainWindow window;
    RenderEngine2D* view = nullptr;
    showWindow(window, view);
    QVERIFY(view);
    view->getCamera()->setTranslation(0.5, 0.5);
    // A red picture of 200 x 200 mm from (50, 50) to (250, 250), a blue line across it at y 150;
    // the picture through a row of the picture import as the user fills it in.
    QTemporaryDir folder;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QVERIFY(red.save(folder.filePath(QStringLiteral("red.png"))));
    ProjectFixture::Answers answers;
    answers.files << folder.filePath(QStringLiteral("red.png"));
    DialogImport* import = ModuleRegistry::instance()->getCadMode()->getImportDialog();
    import->findChild<QPushButton*>(QStringLiteral("pushButton_image"))->click();
    auto* row = import->findChild<DialogImage*>();
    QVERIFY(row);
    row->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    // Decoded on a worker thread, then taken.
    QTRY_VERIFY(!row->making());
    const auto type = [row](const char* field, const QString& text) {
        auto* edit = row->findChild<QLineEdit*>(QLatin1String(field));
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    type("lineEdit_image_width", QStringLiteral("200"));
    type("lineEdit_transform_x", QStringLiteral("50"));
    type("lineEdit_transform_y", QStringLiteral("-250"));
    if (!level.isEmpty())
        type("lineEdit_z_value", level);
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* a = DrawingFixture::addPoint(*graph, 20, 150, QColor(0, 0, 255));
    StrukturPoint* b = DrawingFixture::addPoint(*graph, 380, 150, QColor(0, 0, 255));
    DrawingFixture::addLine(*graph, a, b, QColor(0, 0, 255));
    ModuleRegistry::instance()->getCadMode()->addGraph(graph.release());
    view->update();
    // Then a zoom step about the corner: the line at y 150 * 1.3 + 0.65; the view asks for the
    // frames that draw it sharp by itself.
    for (const QPoint line : {QPoint(200, 150), QPoint(200, 195)}) {
        // The line beside the picture, which only the frame of this step shows there.
        const QPoint beside = line + QPoint(170, 0);
        QImage image;
        // Without that frame, the comparisons below say which pixel differs.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                image = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(
                    QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
                return image.pixelColor(beside) == QColor(0, 0, 255) && image.pixelColor(line) == crossing
                    && !view->getScene()->refining();
            },
            Timeout));
        image.save(QDir::temp().filePath(QStringLiteral("sketchvane-picture-%1-%2.png")
                                             .arg(level.isEmpty() ? QStringLiteral("new") : level)
                                             .arg(line.y())));
        QCOMPARE(image.pixelColor(beside), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(130, 140), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(line), crossing);
        view->getCamera()->zoomPosition(QPoint(0, 0), 1);
    }
    QTRY_VERIFY(!view->getScene()->refining());
}

TEST_MAIN_FUNCTION(startEditorWindow)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestEditorWindow test;
    const int result = QTest::qExec(&test, argc, argv);
    WindowProgram::keepLibrariesLoaded();
    return result;
}

#include "tst_EditorWindow.moc"
