// The work page in PCB mode in a real window on an X display (an X server of its own): the PCB page
// shows in the side bar, four gerbv layers loaded through its file buttons are converted by the
// project's converter and drawn on the board in the 3D view, its settings button opens the
// settings window on the PCB page, and its progress slot writes the work page's chip. The window
// is grabbed into the temporary folder ("vantrell-pcb-*.png").
#include "tests/support/Qt3dEngineLeaks.h"
#include "tests/support/WindowTestMain.h"
#include "PcbFixture.h"
#include "tests/vantrell/view3d/View3dWindowFixture.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/Interface.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/workflows/Mode_PCB.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace PcbFixture;
using namespace View3dWindowFixture;

class TestPcbWorkPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void fourLayersOnTheBoard();
};

void TestPcbWorkPage::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    QVERIFY(installConverter(QStringLiteral(PCB2GCODE_PROGRAM)));
    QVERIFY(freshDatabase());
    // A board that takes the examples with room for the outline cutter, a little off the corner.
    QVERIFY(storeValue(QStringLiteral("pcb_size_x"), 160));
    QVERIFY(storeValue(QStringLiteral("pcb_size_y"), 140));
    QVERIFY(storeValue(QStringLiteral("pcb_position_x"), 20));
    QVERIFY(storeValue(QStringLiteral("pcb_position_y"), 20));
}

void TestPcbWorkPage::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestPcbWorkPage::fourLayersOnTheBoard()
{
    QMainWindow window;
    auto* work = new Interface;
    window.setCentralWidget(work);
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(work->findChild<QToolButton*>(QStringLiteral("button_pcb")), Qt::LeftButton);
    auto* page = work->findChild<Mode_PCB*>(QStringLiteral("PCB"));
    QVERIFY(page->isVisible());
    Qt3DExtras::Qt3DWindow* view = viewWindow(&window);
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    GcodeRender* render = Maschine::instance()->getGcodeRender();
    QTRY_VERIFY_WITH_TIMEOUT(meshesLoaded(render), Timeout);
    FrameGrabber grabber(view, render);

    QVERIFY(loadExampleBoard(page));
    for (PcbRenderHelper::Layer layer : {PcbRenderHelper::TopLayout, PcbRenderHelper::SecondSide,
                                         PcbRenderHelper::Drill, PcbRenderHelper::Outline})
        QVERIFY(render->pcbPreview.getGcode(layer).size() > 10);
    // The board took every layer.
    QVERIFY(!InfoDialog::instance()->isVisible());

    const QImage frame = grabber.grabShowing("vantrell-pcb-view.png", showing({ProgramPath, TableTop}, 2000));
    QVERIFY(!frame.isNull());
    QCOMPARE(pixels(frame, BlueArrow), 0);
    window.screen()->grabWindow(window.winId()).save(QDir::temp().filePath(QStringLiteral("vantrell-pcb-workpage.png")));

    // The progress chip of the work page.
    QVERIFY(QMetaObject::invokeMethod(page, "setProgressBar", Q_ARG(qlonglong, 0)));
    QCOMPARE(work->findChild<QToolButton*>(QStringLiteral("button_time"))->text(), QStringLiteral("0%"));

    // The settings button: the settings window on its PCB page.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("button_PCBSettings")), Qt::LeftButton);
    Settings* settings = Maschine::instance()->getSettings();
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    QCOMPARE(settings->findChild<QStackedWidget*>(QStringLiteral("stackedWidget_6"))->currentIndex(), 0);
    settings->grab().save(QDir::temp().filePath(QStringLiteral("vantrell-pcb-settings.png")));
    settings->close();
}

VANTRELL_WINDOW_TEST_MAIN(TestPcbWorkPage)

#include "tst_PcbWorkPage.moc"
