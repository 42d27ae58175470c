// Sketchvane's main window on the X display with a cut on one layer and a pocket and an
// engraving on another, each drawn in its layer's colour; the screen is grabbed for the eye.
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/editor/Camera.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/model/ProjectFixture.h"

#include <QScreen>
#include <QtTest>
#include "tests/support/TestMain.h"

using CamFixture::square;

// Sets up a real main window whose CAM mode gets one cutter and two layers, files three operations
// on those layers, and then looks for each layer's colour in a grab of the screen. The order
// counts: filing takes layer and cutter by index from the selection dialog, so both must be there
// first. The switch to the CAM view follows once the operations exist. Only pixels inside the
// drawing view are judged.
class TestCAMWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ProjectFixture::freshStart();
        CamFixture::resetCounters();
    }
    void windowWithOperations();
};

void TestCAMWindow::windowWithOperations()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    // Declared before the window, so it is destroyed after it and outlives everything the window
    // does.
    LibraryFixture::InstallationFolder folder;
    MainWindow window;
    window.resize(945, 686);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = window.findChild<RenderEngine2D*>(QStringLiteral("render_engine"));
    auto* host = window.findChild<Sketchvane*>()->getStateMaschine();
    QTRY_VERIFY(host->getMachine()->isRunning());
    CAMMode* cam = ModuleRegistry::instance()->getCamMode();
    DialogSelectLayerAndCutter& dialog = cam->getSelectDialog();
    auto* tile = new DMFraeserAsButton();
    tile->setCutter(CamFixture::cutter(-1, 1, QStringLiteral("Holz"), 4, 12000));
    dialog.newCutter(tile);
    dialog.newLayer(new DMLayerasButton(QStringLiteral("Rot"), 0, -3, QColor(230, 30, 30)));
    dialog.newLayer(new DMLayerasButton(QStringLiteral("Blau"), 0, -1, QColor(30, 30, 230)));
    view->getCamera()->setZoom(3.0);
    view->getCamera()->setTranslation(60, 60);
    // Selection comes first, then the polygon, then the calculation; the returned result of
    // addGcode is what each QVERIFY checks.
    const auto file = [&](BasicGcode* gcode, int layer, GcodePolygon polygon) {
        dialog.layerSelected(dialog.layerButtons().at(size_t(layer)));
        dialog.cutterSelected(dialog.cutterButtons().front());
        cam->initGcode(gcode);
        gcode->addPolygon(polygon);
        gcode->calculate();
        return cam->addGcode(gcode);
    };
    // The x positions 0, 80 and 160 keep the three shapes apart, so none covers another's colour.
    QVERIFY(file(new GcodeCut(), 0, square(0, 0, 40)));
    QVERIFY(file(new GcodePocket(), 1, square(80, 0, 40)));
    GcodePolygon line;
    line << QPointF(160, 0) << QPointF(200, 40) << QPointF(240, 0);
    QVERIFY(file(new GcodeEngrave(), 1, line));
    cam->showAllLayers();
    sendUserEvent(host, new UserBaseEvent(UserEventId::GoToCam));
    // Above the windows other tests may show on the same display.
    window.raise();
    window.activateWindow();
    QImage image;
    // Raising and painting finish some time after the calls return, so a new grab is tried for up
    // to 5 seconds. The image lives outside the lambda to keep the last grab.
    const bool shown = QTest::qWaitFor(
        [&] {
            image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QImage area = image.copy(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
            // Red of the first layer's cut, blue of the second layer's pocket and engraving.
            int red = 0, blue = 0;
            for (int y = 0; y < area.height(); y += 2)
                for (int x = 0; x < area.width(); x += 2) {
                    const QColor pixel = area.pixelColor(x, y);
                    // Each comparison adds 0 or 1. The layer's (230, 30, 30) counts as red, while
                    // white fails on its green of 255.
                    red += pixel.red() > 200 && pixel.green() < 130 && pixel.blue() < 130;
                    blue += pixel.blue() > 200 && pixel.red() < 170 && pixel.green() < 170;
                }
            return red > 100 && blue > 100;
        },
        5000);
    // Saved before the check, because a failing QVERIFY2 leaves the method at once and the picture
    // is most useful then.
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-cam-operations.png")));
    QVERIFY2(shown, "the operations are not on the screen in their layers' colours");
}

TEST_MAIN_FUNCTION(startCAMWindow)
{
    // Has to come before QApplication, whose constructor settles the platform plugin.
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestCAMWindow test;
    return ProjectFixture::run(test, argc, argv);
}

#include "tst_CAMWindow.moc"
