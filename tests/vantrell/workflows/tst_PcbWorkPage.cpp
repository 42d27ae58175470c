// The work page in PCB mode in a real window on an X display (an X server of its own): the PCB page
// shows in the side bar, four gerbv layers loaded through its file buttons are converted by the
// project's converter and drawn on the board in the 3D view, its settings button opens the
// settings window on the PCB page, and its progress slot writes the work page's chip. The window
// is grabbed into the temporary folder ("vantrell-pcb-*.png"). A job against the simulated
// controller names each stage under the settings button as the machine reaches it.
#include "tests/support/Qt3dEngineLeaks.h"
#include "tests/support/WindowTestMain.h"
#include "PcbFixture.h"
#include "tests/vantrell/jobs/JobFixture.h"
#include "tests/vantrell/view3d/View3dWindowFixture.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/Interface.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/PCBChangeMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTest>
#include <QToolButton>

using namespace PcbFixture;
using namespace View3dWindowFixture;

namespace {

// The work page in the window, shown, in PCB mode chosen with its menu button; null when the
// window is not shown.
Interface* showPcbMode(QMainWindow& window)
{
    auto* work = new Interface;
    window.setCentralWidget(work);
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    QTest::mouseClick(work->findChild<QToolButton*>(QStringLiteral("button_pcb")), Qt::LeftButton);
    return work;
}

} // namespace

class TestPcbWorkPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void fourLayersOnTheBoard();
    void stageShownWhileProbing();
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
    Interface* work = showPcbMode(window);
    QVERIFY(work);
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

// The status under the settings button names the stage the machine is in: the tool-length
// measurement once the controller has taken the pause for the engraving bit (the firmware answers
// it on resume, the simulated controller at once), the surface measurement once the bit is measured,
// and after the probing grid its end, the drilling and the outline cutting; each is seen in the
// window as it is shown.
void TestPcbWorkPage::stageShownWhileProbing()
{
    JobFixture::Link link;
    link.sim.setProbeSurface(-30.0, 0, 0);
    QVERIFY(link.open());
    QMainWindow window;
    Interface* work = showPcbMode(window);
    QVERIFY(work);
    work->setSender(&link.sender);
    auto* page = work->findChild<Mode_PCB*>(QStringLiteral("PCB"));
    auto* stage = page->findChild<QTextBrowser*>(QStringLiteral("text_StatusReport"));
    QVERIFY(stage->isVisible());

    // Every text the status shows, with the probes the controller had reported by then, and the
    // window as it looked during the tool-length measurement.
    QSignalSpy probes(link.sender.getStatus(), &GRBL::Status::emitProbePos);
    QStringList shown;
    QImage measuring;
    QImage stageLook;
    connect(stage, &QTextBrowser::textChanged, this, [&] {
        const QString text = stage->toPlainText();
        shown << QStringLiteral("%1 after %2 probes%3")
                     .arg(text)
                     .arg(probes.count())
                     .arg(stage->isVisible() && stage->viewport()->height() > stage->fontMetrics().height()
                              ? QString()
                              : QStringLiteral(" (not seen)"));
        if (text == QLatin1String("Start Tool Length Measurement")) {
            measuring = window.grab().toImage();
            stageLook = stage->grab().toImage();
        }
    });
    // A top layer as the converter hands it over (its first twelve lines are the converter's header).
    QMetaObject::invokeMethod(page, "tcpLayout",
                              Q_ARG(QString, QStringLiteral("( copper )\n( rings )\n( input )\nG21\nG90\nG94\nG00 Z2\n"
                                                            "S12000\nM3\nG04 P1\n( contours )\nG04 P0\n"
                                                            "G00 X0 Y0\nG01 Z-0.05 F200\nG01 X20 Y0\nG01 X20 Y10\n"
                                                            "G00 Z2\nM5\nM2\n")));
    auto* play = work->findChild<QToolButton*>(QStringLiteral("button_play_pause"));
    QTest::mouseClick(play, Qt::LeftButton);
    // The engraving bit's prompt, the machine held by the program's pause: the bit goes in, the
    // prompt is confirmed, play goes on.
    const auto shownPrompt = []() -> PCBChangeMessageBox* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* prompt = qobject_cast<PCBChangeMessageBox*>(widget); prompt && prompt->isVisible())
                return prompt;
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shownPrompt(), Timeout);
    PCBChangeMessageBox* prompt = shownPrompt();
    QTRY_VERIFY_WITH_TIMEOUT(link.sim.state().startsWith(QLatin1String("Hold")), Timeout);
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    QVERIFY(play->isVisible());
    QTest::mouseClick(play, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(!page->isRunning(), Timeout);
    // One tool-length probe, then the grid over this layer: 12 points.
    QCOMPARE(shown, QStringList({"Start Tool Length Measurement after 0 probes",
                                 "Start Surface Measurement after 1 probes",
                                 "Surface Measurement Complete after 13 probes", "Drilling after 13 probes",
                                 "Outline Cutting after 13 probes"}));
    QVERIFY(!measuring.isNull());
    measuring.save(QDir::temp().filePath(QStringLiteral("vantrell-pcb-stage.png")));
    // The text stands out from the page: dark letters on the light page.
    int letterPixels = 0;
    for (int y = 0; y < stageLook.height(); ++y)
        for (int x = 0; x < stageLook.width(); ++x)
            letterPixels += qGray(stageLook.pixel(x, y)) < 128 ? 1 : 0;
    QVERIFY2(letterPixels > 50, qPrintable(QString::number(letterPixels)));
    QVERIFY(!InfoDialog::instance()->isVisible());
}

VANTRELL_WINDOW_TEST_MAIN(TestPcbWorkPage)

#include "tst_PcbWorkPage.moc"
