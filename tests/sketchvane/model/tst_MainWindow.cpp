// Sketchvane's main window: its size and parts, the central widget with the view, and the title
// that show() puts back (empty until a project names it). Runs on the offscreen platform.
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>
#include "tests/support/TestMain.h"

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { ModuleRegistry::resetForTest(); }
    void windowHoldsCentralWidgetWithView();
    void showPutsBackStoredTitle();
};

void TestMainWindow::init()
{
    Graph::resetGenericCountersForTest();
    StrukturGraph::resetDrawingCountersForTest();
    ModuleRegistry::resetForTest();
}

void TestMainWindow::windowHoldsCentralWidgetWithView()
{
    MainWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window.size(), QSize(945, 686));
    QCOMPARE(window.windowTitle(), QStringLiteral("Sketchvane"));
    auto* central = qobject_cast<Sketchvane*>(window.centralWidget());
    QVERIFY(central);
    QCOMPARE(central->objectName(), QStringLiteral("centralwidget"));
    QCOMPARE(ModuleRegistry::instance()->getMainWidget(), central);
    auto* view = central->findChild<RenderEngine2D*>(QStringLiteral("render_engine"));
    QVERIFY(view);
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
    QVERIFY(view->hasMouseTracking());
    QVERIFY(window.findChild<QMenuBar*>(QStringLiteral("menubar")));
    QVERIFY(window.findChild<QStatusBar*>(QStringLiteral("statusbar")));
}

void TestMainWindow::showPutsBackStoredTitle()
{
    MainWindow window;
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    QCOMPARE(window.windowTitle(), QString());
    window.setTitle(QStringLiteral("drawing.qxdraw"));
    window.setWindowTitle(QStringLiteral("something else"));
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("drawing.qxdraw"));
}

TEST_MAIN_FUNCTION(startMainWindow)
{
    // The window is shown on the offscreen platform without OpenGL: what the view paints is
    // tested in images and in the program's own window.
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_MainWindow.moc"
