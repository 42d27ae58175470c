// Sketchvane's dialogs under a real window manager (openbox on the test's own X server): the
// layer-and-cutter dialog, its new-layer and new-cutter dialogs and the export dialog stay in
// front of the maximised main window even when the user clicks the main window again, and
// closing the main window ends the program while a dialog is still open.
#include "tests/support/TestMain.h"
#include "ProjectFixture.h"
#include "sketchvane/cam/CAMMode.h"

#include <QProcess>
#include <QTimer>
#include <QSignalSpy>
#include <QWindow>

using ProjectFixture::freshStart;
using ProjectFixture::Program;
using ProjectFixture::WorkingFolder;
using WindowProgram::Timeout;

namespace {

const char WindowManager[] = "/usr/bin/openbox";
const char PropertyTool[] = "/usr/bin/xprop";

// The root window's property, as xprop prints it; empty when it cannot be read.
QString rootProperty(const char* name)
{
    QProcess xprop;
    xprop.start(QLatin1String(PropertyTool), {QStringLiteral("-root"), QLatin1String(name)});
    if (!xprop.waitForFinished(Timeout) || xprop.exitCode() != 0)
        return {};
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

// The managed windows from bottom to top.
QList<WId> stacking()
{
    const QString text = rootProperty("_NET_CLIENT_LIST_STACKING");
    QList<WId> windows;
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return windows;
    for (const QString& id : text.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        windows << WId(id.trimmed().toULongLong(nullptr, 16));
    return windows;
}

// Whether the window manager stacks `upper` above `lower`.
bool above(QWidget* upper, QWidget* lower)
{
    const QList<WId> order = stacking();
    const int up = order.indexOf(upper->winId());
    const int low = order.indexOf(lower->winId());
    return up >= 0 && low >= 0 && up > low;
}

} // namespace

class TestDialogsInFront : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void dialogStaysInFrontOfMainWindow_data();
    void dialogStaysInFrontOfMainWindow();
    void closingMainWindowEndsProgramWithDialogOpen();

private:
    QProcess windowManager;
    std::unique_ptr<WorkingFolder> folder;
};

void TestDialogsInFront::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    QVERIFY2(QFileInfo(QLatin1String(WindowManager)).isExecutable(),
             "openbox is missing (scripts/install-deps.sh installs it)");
    windowManager.start(QLatin1String(WindowManager), {QStringLiteral("--sm-disable")});
    QVERIFY(windowManager.waitForStarted(Timeout));
    // A window manager announces itself on the root window once it manages.
    QTRY_VERIFY_WITH_TIMEOUT(rootProperty("_NET_SUPPORTING_WM_CHECK").contains(QLatin1Char('#')), Timeout);
}

void TestDialogsInFront::cleanupTestCase()
{
    windowManager.terminate();
    windowManager.waitForFinished(Timeout);
}

void TestDialogsInFront::init()
{
    folder = std::make_unique<WorkingFolder>();
    freshStart();
}

void TestDialogsInFront::cleanup()
{
    folder.reset();
}

void TestDialogsInFront::dialogStaysInFrontOfMainWindow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("layer and cutter") << "layer and cutter";
    QTest::newRow("new layer, from the layer dialog") << "new layer";
    QTest::newRow("new cutter, from the layer dialog") << "new cutter";
    QTest::newRow("export") << "export";
}

// The dialog opens over the maximised main window; a click on the main window afterwards (the
// user looking for the dialog) raises the main window, and the dialog must still be in front.
void TestDialogsInFront::dialogStaysInFrontOfMainWindow()
{
    QFETCH(QString, dialog);
    Program program;
    program.window->setWindowState(Qt::WindowMaximized);
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get(), Timeout));
    CAMMode* cam = ModuleRegistry::instance()->getCamMode();
    DialogSelectLayerAndCutter& select = cam->getSelectDialog();
    QDialog* shown = nullptr;
    if (dialog == QLatin1String("export")) {
        cam->showExportDialog();
        shown = &cam->getExportDialog();
    } else {
        cam->showLayerSelection();
        QVERIFY(QTest::qWaitForWindowExposed(&select, Timeout));
        shown = &select;
        if (dialog == QLatin1String("new layer")) {
            select.on_button_newlayer_clicked();
            shown = &select.newLayerDialog();
        } else if (dialog == QLatin1String("new cutter")) {
            select.on_button_newcutter_clicked();
            shown = &select.newCutterDialog();
        }
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown, Timeout));
    QTRY_VERIFY_WITH_TIMEOUT(above(shown, program.window.get()), Timeout);

    program.window->raise();
    program.window->activateWindow();
    // The window manager has handled the raise once the main window has the focus, unless a
    // dialog that holds its input keeps it.
    QTRY_VERIFY_WITH_TIMEOUT(program.window->isActiveWindow() || QApplication::activeModalWidget(), Timeout);
    QVERIFY2(above(shown, program.window.get()), "the dialog went behind the main window");
    shown->hide();
    select.hide();
}

// The program ends when its main window is closed, whatever dialog of it is still open: the
// last window closing is what quits the event loop, and with it comes the quit autosave.
void TestDialogsInFront::closingMainWindowEndsProgramWithDialogOpen()
{
    Program program;
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get(), Timeout));
    CAMMode* cam = ModuleRegistry::instance()->getCamMode();
    cam->showLayerSelection();
    cam->getSelectDialog().on_button_newcutter_clicked();
    QVERIFY(QTest::qWaitForWindowExposed(&cam->getSelectDialog().newCutterDialog(), Timeout));
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    // The window closes from inside the event loop, as when the user closes it; should the loop
    // go on, the guard ends it with a code of its own.
    QTimer::singleShot(0, program.window.get(), &QWidget::close);
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    guard.start(Timeout);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(quitting.count(), 1);
}

TEST_MAIN_FUNCTION(startDialogsInFront)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestDialogsInFront test;
    return ProjectFixture::run(test, argc, argv);
}
#include "tst_DialogsInFront.moc"
