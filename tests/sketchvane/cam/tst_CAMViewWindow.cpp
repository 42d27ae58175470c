// Sketchvane's main window on the X display over a small CAM project (CamSceneFixture), its view
// grabbed from the screen. After a wheel notch the view shows the former picture scaled and
// draws it sharp over its next frames; once sharp it shows the pixels of the picture drawn whole.
// While the pointer rests on an operation's row of the delete dialog, the operation pulses: its
// frames draw again only that operation and those where it lies, change pixels only where it
// lies, show the pixels of the picture drawn whole in the state of the pulse, and once the
// pointer leaves, the view is as before.
#include "sketchvane/cam/DialogDeleteGcode.h"
#include "sketchvane/cam/FormDeleteGcode.h"
#include "sketchvane/cam/FormDeleteLayerGcode.h"
#include "sketchvane/editor/Camera.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/StateMaschine.h"
#include "tests/sketchvane/cam/CamSceneFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/model/ProjectFixture.h"

#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include "tests/support/TestMain.h"

namespace CamViewWindowTest {

// Counts the paint events of a widget.
class Frames : public QObject
{
public:
    int painted = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted += event->type() == QEvent::Paint;
        return false;
    }
};

// The main window with the project, its view at zoom 3, shown on the display.
struct Shown
{
    Shown()
    {
        window.resize(945, 686);
        window.move(0, 0);
        window.show();
        view = window.findChild<RenderEngine2D*>(QStringLiteral("render_engine"));
        view->installEventFilter(&frames);
        view->getCamera()->setZoom(3.0);
        view->getCamera()->setTranslation(10, 10);
        // Above the windows other tests may show on the same display.
        window.raise();
        window.activateWindow();
    }
    ~Shown() { view->removeEventFilter(&frames); }

    // The view as the screen shows it, once a frame has been painted after everything asked
    // for so far and the picture is sharp, and two grabs in a row agree.
    QImage settled()
    {
        const int before = frames.painted;
        view->update();
        QImage shot;
        const bool still = QTest::qWaitFor(
            [&] {
                if (frames.painted <= before || view->getScene()->refining())
                    return false;
                QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(
                    QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
                const bool same = now == shot;
                shot = std::move(now);
                return same;
            },
            10000);
        return still ? shot : QImage();
    }

    // The view drawn whole: its picture is made anew at a changed size, and again at its own.
    // Null when a size was not taken.
    QImage drawnWhole()
    {
        const QSize size = view->size();
        window.resize(window.size() + QSize(1, 0));
        if (!QTest::qWaitFor([&] { return view->size() != size; }, 10000))
            return QImage();
        settled();
        window.resize(window.size() - QSize(1, 0));
        if (!QTest::qWaitFor([&] { return view->size() == size; }, 10000))
            return QImage();
        return settled();
    }

    // Where the operation draws, in the view's pixels.
    QRect drawnArea(BasicGcode* gcode) const
    {
        const Camera* camera = view->getCamera();
        const QTransform transform(camera->getZoom(), 0, 0, camera->getZoom(), camera->getTranslation().x(),
                                   camera->getTranslation().y());
        QRectF bounds;
        gcode->drawnBounds(transform, bounds);
        return bounds.toAlignedRect();
    }

    LibraryFixture::InstallationFolder folder;
    MainWindow window;
    CamSceneFixture::Project project{*ModuleRegistry::instance()->getCamMode(),
                                     *ModuleRegistry::instance()->getCadMode()};
    RenderEngine2D* view = nullptr;
    Frames frames;
};

// Pixels that differ between the two pictures, and whether all of them lie within the area.
int differing(const QImage& a, const QImage& b, const QRect& area, bool* inside)
{
    int count = 0;
    *inside = true;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                *inside = *inside && area.contains(x, y);
            }
    return count;
}

void save(const QImage& image, const QString& name)
{
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-%1.png").arg(name)));
}

} // namespace CamViewWindowTest

using namespace CamViewWindowTest;

class TestCAMViewWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (CTest gives it an X server of its own)");
        ProjectFixture::freshStart();
        CamFixture::resetCounters();
        // The pointer of the display rests away from the windows.
        QCursor::setPos(1900, 1060);
    }
    void cleanup() { TimerScale::setForTest(1.0); }
    void zoomedPictureAsDrawnWhole();
    void hoverPulse_data();
    void hoverPulse();
};

void TestCAMViewWindow::zoomedPictureAsDrawnWhole()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QImage before = shown.settled();
    QVERIFY(!before.isNull());
    // A notch towards the user at the square's engraving: the view zooms out about it.
    const QPoint at(300, 130);
    QWheelEvent wheel(at, shown.view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(shown.view, &wheel);
    QTRY_VERIFY(shown.view->getCamera()->getZoom() < 3.0);
    const QImage zoomed = shown.settled();
    save(zoomed, QStringLiteral("cam-zoomed"));
    QVERIFY(!zoomed.isNull());
    QVERIFY(zoomed != before);
    const QImage whole = shown.drawnWhole();
    save(whole, QStringLiteral("cam-zoomed-whole"));
    QCOMPARE(zoomed, whole);
}

void TestCAMViewWindow::hoverPulse_data()
{
    QTest::addColumn<int>("hovered");
    QTest::addColumn<QList<int>>("drawnAgain");
    // Renders of the cut, the circle's engraving, the square's engraving and the pocket.
    QTest::newRow("engraving apart from the others") << 2 << QList<int>({0, 0, 1, 0});
    QTest::newRow("cut, with an engraving along it") << 0 << QList<int>({1, 1, 0, 0});
}

void TestCAMViewWindow::hoverPulse()
{
    QFETCH(int, hovered);
    QFETCH(QList<int>, drawnAgain);
    TimerScale::setForTest(0.3);
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    CAMMode& cam = shown.project.cam;
    DialogDeleteGcode& dialog = cam.getDeleteDialog();
    dialog.resize(665, 541);
    dialog.move(1100, 100);
    cam.showDeleteDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage before = shown.settled();
    QVERIFY(!before.isNull());
    save(before, QStringLiteral("cam-before-pulse"));

    const QList<BasicGcode*> operations{shown.project.cut, shown.project.circleEngraving, shown.project.squareEngraving,
                                        shown.project.pocket};
    BasicGcode* gcode = operations.at(hovered);
    FormDeleteGcode* row = nullptr;
    QTRY_VERIFY([&] {
        for (FormDeleteLayerGcode* group : dialog.groups())
            for (FormDeleteGcode* built : group->rows())
                if (built->getGcode() == gcode && built->isVisible())
                    row = built;
        return row != nullptr;
    }());
    QTimer* pulse = row->findChild<QTimer*>();
    const QList<int> rendersBefore = shown.project.renders();
    int steps = 0;
    connect(pulse, &QTimer::timeout, this, [&steps] { ++steps; });
    // The pointer onto the row, as the user moves it.
    QTest::mouseMove(row, row->rect().center());
    QTRY_VERIFY(pulse->isActive());
    const int paintsAtEnter = shown.frames.painted;
    QTRY_VERIFY(steps >= 4 && shown.frames.painted >= paintsAtEnter + 4);
    // The pulse held still at a hatched step, for the pictures.
    QTRY_COMPARE(gcode->pen.brush().style(), Qt::DiagCrossPattern);
    pulse->stop();
    const QImage pulsing = shown.settled();
    save(pulsing, QStringLiteral("cam-pulsing-%1").arg(hovered));

    // Which operations the steps' frames drew again; the hovered one at least at every frame
    // after the first four steps.
    QList<int> drawn = shown.project.renders();
    QVERIFY(drawn.at(hovered) - rendersBefore.at(hovered) >= 4);
    for (int i = 0; i < drawn.size(); ++i)
        drawn[i] = std::min(drawn[i] - rendersBefore[i], 1);
    QCOMPARE(drawn, drawnAgain);
    bool inside = false;
    QVERIFY(differing(before, pulsing, shown.drawnArea(gcode), &inside) > 50);
    QVERIFY2(inside, "the pulse changes pixels only where the operation lies");
    QCOMPARE(pulsing, shown.drawnWhole());

    // The pointer leaves: the operation is drawn as before the pulse.
    QTest::mouseMove(&dialog, QPoint(-20, -20));
    QTRY_VERIFY(!pulse->isActive());
    QCOMPARE(shown.settled(), before);
    dialog.hide();
}

TEST_MAIN_FUNCTION(startCAMViewWindow)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestCAMViewWindow test;
    return ProjectFixture::run(test, argc, argv);
}

#include "tst_CAMViewWindow.moc"
