// The CAD tools in a real window (an X server of its own, Mesa's software OpenGL): a path and
// a circle drawn with the mouse and keys in the program's main window, then a delete rectangle
// held over part of the path. The screen is grabbed with the rectangle open
// ("sketchvane-cad-tools.png" in the temporary folder); the release removes what it framed.
#include "EditorFixture.h"
#include "WindowProgram.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/MainWindow.h"
#include "tests/sketchvane/model/ProjectFixture.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QtTest>
#include "tests/support/TestMain.h"

using WindowProgram::Timeout;

class TestCADToolsWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { EditorFixture::freshStart(); }
    void cleanup() { ModuleRegistry::resetForTest(); }
    void pathCircleAndDeleteOnScreen();

private:
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
    {
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    void clickAt(QPoint at)
    {
        mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    }
    void rightClick()
    {
        mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 5));
        mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(5, 5));
    }

    RenderEngine2D* view = nullptr;
};

void TestCADToolsWindow::pathCircleAndDeleteOnScreen()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    ProjectFixture::WorkingFolder folder;
    MainWindow window;
    window.resize(945, 686);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, Timeout));
    view = window.findChild<RenderEngine2D*>(QStringLiteral("render_engine"));
    QVERIFY(view);
    auto* host = window.findChild<Sketchvane*>()->getStateMaschine();
    QTRY_VERIFY(host->getMachine()->isRunning());
    CADMode* cad = ModuleRegistry::instance()->getCadMode();
    cad->reset();
    view->getCamera()->setZoom(1.0);
    view->getCamera()->setTranslation(0, 0);
    sendUserEvent(host, new UserBaseEvent(UserEventId::GoToCad));
    sendUserEvent(host, new UserBaseEvent(UserEventId::Drawing));

    // A path of three segments (key A), then an arc through three points (key S).
    QTest::keyClick(view, Qt::Key_A);
    QTRY_VERIFY(cad->getPathMode()->visible);
    for (QPoint at : {QPoint(125, 125), QPoint(425, 125), QPoint(425, 275), QPoint(675, 275)})
        clickAt(at);
    rightClick();
    rightClick();
    QTRY_VERIFY(!cad->getPathMode()->visible);
    QTest::keyClick(view, Qt::Key_S);
    QTRY_VERIFY(cad->getCircleMode()->visible);
    for (QPoint at : {QPoint(125, 425), QPoint(425, 425), QPoint(275, 325)})
        clickAt(at);
    QTRY_COMPARE(ProjectFixture::drawingOf(cad),
                 QStringList({"(125,125) (425,125) (425,275) (675,275) lines 3", "(125,425) (425,425) lines 1"}));
    rightClick();
    QTRY_VERIFY(!cad->getCircleMode()->visible);

    // The delete tool from the drawing pie; a held press frames the path's corner at (425, 275).
    sendUserEvent(host, new UserBaseEvent(UserEventId::DeleteTool));
    QTRY_VERIFY(cad->getDeleteMode()->visible);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(375, 225));
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(375, 225));
    QTRY_VERIFY(cad->getDeleteMode()->isAreaMode());
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(475, 325));
    QImage image;
    const bool shown = QTest::qWaitFor(
        [&] {
            image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            // The view alone: the delete button shows the same red.
            const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
            return WindowProgram::countColour(image.copy(shown), QColor(QStringLiteral("#ff3838"))) > 100;
        },
        Timeout);
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-cad-tools.png")));
    QVERIFY2(shown, "no delete rectangle on the screen");
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(475, 325));
    QTRY_COMPARE(ProjectFixture::drawingOf(cad),
                 QStringList({"(125,125) (425,125) lines 1", "(125,425) (425,425) lines 1", "(675,275) lines 0"}));
}

TEST_MAIN_FUNCTION(startCADToolsWindow)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestCADToolsWindow test;
    const int result = QTest::qExec(&test, argc, argv);
    WindowProgram::keepLibrariesLoaded();
    return result;
}

#include "tst_CADToolsWindow.moc"
