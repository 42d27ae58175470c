// The 2D view over a CAM project of 1,000 cut-outs with holding tabs and 10,000 engravings on 10
// layers, over the 1,000 contours they were made from, saved and opened through the project
// wizard as the user does. Printed, into a 1920 x 1080 image and, under an X display, in the main
// window on the screen (Mesa's software OpenGL):
// - a wheel notch over the view: from the wheel event to the painted frame (target under 50 ms),
//   the longest of the frames that then draw the picture sharp, and the time to the sharp picture;
// - the delete dialog's hover pulse, the pointer resting on an operation's row: the processor
//   time of the program per second and per pulse step (its frame included), and a wheel notch
//   over the rows to the painted frames of the dialog and of the view (target under 50 ms).
// A frame with nothing changed is printed beside the figure of the build before the last wave.
// The quick mode takes 100 cut-outs and 1,000 engravings.
#include "bench/sketchvane/CamBenchData.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/DialogDeleteGcode.h"
#include "sketchvane/cam/FormDeleteGcode.h"
#include "sketchvane/cam/FormDeleteLayerGcode.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "tests/sketchvane/editor/WindowProgram.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

const int LayerCount = 10;
const int CutterCount = 4;
// The engravings lie on the contours of the cut-outs, this many on each.
const int EngravingsPerContour = 10;
// Holding tabs on each cut-out's tab path: every this many lines one.
const int TabEvery = 40;
const QSize ViewSize(1920, 1080);

// A frame with nothing changed, painted into an image and on the screen, in the build before the
// wave in which a frame drew a piece of the sharp picture after every change (the last build
// without it): the GUI thread's processor time in it, which varies less than the wall time beside
// other work, measured by this benchmark at full size back to back with the build after that
// wave, on a machine of 8 processors beside other work (load 15 to 35): medians of 3 runs, of 2
// on the screen.
const double CachedFrameBeforeWaveCpuMs = 10.4;
const double ScreenFrameBeforeWaveCpuMs = 109.8;

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Counts the paint events of a widget, or, installed on the application, of a window's widgets.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QWidget* window = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && (!window || window->isAncestorOf(qobject_cast<QWidget*>(watched))))
            ++paints;
        return false;
    }
};

// Runs the event loop until the condition holds; gives up after a minute, saying what it waited
// for.
template<typename Condition>
void processUntil(Condition&& condition, const char* what = "the condition")
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 60000) {
            std::printf("GAVE UP waiting for %s\n", what);
            std::fflush(stdout);
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Every prompt answered with the path, as the user chooses it in the file dialog.
void answered(const QString& path, const std::function<void()>& action)
{
    SketchvanePrompt::setAnswerer([path](const SketchvanePrompt::Request&, QString* file) {
        *file = path;
        return true;
    });
    action();
    SketchvanePrompt::setAnswerer({});
}

// The contours in the CAD side, the cut-outs (with tabs) and engravings on them in the CAM side.
void buildProject(CADMode& cad, CAMMode& cam, int cuts)
{
    const std::vector<GcodePolygon> contours = Bench::generatedContours(cuts);
    for (auto& graph : Bench::contourGraphs(cuts))
        cad.addGraph(graph.release());
    DialogSelectLayerAndCutter& dialog = cam.getSelectDialog();
    for (int i = 0; i < LayerCount; ++i)
        dialog.newLayer(new DMLayerasButton(QStringLiteral("Ebene %1").arg(i + 1), 0.0, -3.0,
                                            QColor::fromHsv(i * 36, 255, 220)));
    for (int i = 0; i < CutterCount; ++i)
        dialog.loadCutter(Bench::endMill(i, 0.5 + 1.0 * i));
    DMFraeser::setMaxCutterNr(CutterCount);
    for (int i = 0; i < cuts; ++i) {
        GcodeCut* cut = Bench::made<GcodeCut>(cam, 1 + i % LayerCount, 1 + i % (CutterCount - 1), contours[size_t(i)]);
        cut->makeTabPaths();
        cam.addGcode(cut);
    }
    for (int i = 0; i < cuts * EngravingsPerContour; ++i) {
        GcodePolygon path = contours[size_t(i % cuts)];
        path.removeLast();
        cam.addGcode(Bench::made<GcodeEngrave>(cam, 1 + i % LayerCount, 0, path));
    }
    // The tab tool's work: a tab on every so many lines of each tab path.
    cam.openTabGraphs(Extent(QPointF(-1e12, -1e12), QPointF(1e12, 1e12)));
    for (const auto& entry : cam.getTabGraphs()) {
        int line = 0;
        for (const auto& connection : entry.second->getConnections())
            if (auto* tab = dynamic_cast<StrukturTabLine*>(connection.second.get()); tab && line++ % TabEvery == 0)
                tab->tabHeight = 1.5;
        entry.second->noteElementsChanged();
    }
    cam.closeTabGraphs();
}

// The whole sheet of contours in the view.
void fitSheet(RenderEngine2D* view, int cuts)
{
    const double side = 40.0 * std::ceil(std::sqrt(double(cuts)));
    const double zoom = std::max(1.0, std::min(view->width(), view->height()) / (side + 40.0));
    view->getCamera()->setZoom(zoom);
    view->getCamera()->setTranslation(20.0 * zoom, 20.0 * zoom);
}

void turnWheel(QWidget* widget, QPoint at, bool away)
{
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, away ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

struct ZoomFigures
{
    double toFrame = 1e300;
    double longestFrame = 1e300;
    double toSharp = 1e300;
    int frames = 0;
};

// Wheel notches at the view's middle, in and out in turn, each followed by the frames that draw
// the picture sharp, or by `frames` of them at most; `frame` paints one frame and returns when it
// is shown. Best of the runs.
template<typename Frame>
ZoomFigures zoomNotches(RenderEngine2D* view, int runs, Frame&& frame, int frames = std::numeric_limits<int>::max())
{
    ZoomFigures figures;
    Camera* camera = view->getCamera();
    const QPoint middle(view->width() / 2, view->height() / 2);
    for (int run = 0; run < runs; ++run) {
        const double before = camera->getZoom();
        QElapsedTimer timer;
        timer.start();
        turnWheel(view, middle, run % 2 == 0);
        processUntil([&] { return camera->getZoom() != before; });
        frame();
        figures.toFrame = std::min(figures.toFrame, msSince(timer));
        double longest = 0.0;
        int painted = 1;
        for (; view->getScene()->refining() && painted <= frames; ++painted) {
            QElapsedTimer one;
            one.start();
            frame();
            longest = std::max(longest, msSince(one));
        }
        figures.longestFrame = std::min(figures.longestFrame, longest);
        if (msSince(timer) < figures.toSharp) {
            figures.toSharp = view->getScene()->refining() ? 0.0 : msSince(timer);
            figures.frames = painted;
        }
    }
    return figures;
}

void printZoom(const char* where, const ZoomFigures& figures, int runs)
{
    std::printf("wheel notch, %s: to the painted frame %.1f ms (target under 50 ms), longest of the %d frames after it "
                "%.1f ms",
                where, figures.toFrame, figures.frames - 1, figures.longestFrame);
    if (figures.toSharp > 0.0)
        std::printf(", to the sharp picture %.0f ms", figures.toSharp);
    std::printf(", best of %d\n", runs);
}

// The mean wall and GUI-thread processor time of `count` frames, printed as a frame with nothing
// changed beside the processor time of the build before the wave.
void printSteadyFrames(const QString& where, int count, const std::function<void()>& frame, double beforeWaveCpuMs)
{
    const double cpuBefore = Bench::threadCpuMs();
    QElapsedTimer steady;
    steady.start();
    for (int i = 0; i < count; ++i)
        frame();
    std::printf("%s: a frame with nothing changed %.1f ms, of it %.1f ms processor time of the GUI thread%s\n",
                qPrintable(where), msSince(steady) / count, (Bench::threadCpuMs() - cpuBefore) / count,
                qPrintable(Bench::besideBeforeWave(QString::asprintf("%.1f ms", beforeWaveCpuMs))));
}

// The first row of the delete dialog in view.
FormDeleteGcode* rowInView(DialogDeleteGcode& dialog)
{
    for (FormDeleteLayerGcode* group : dialog.groups())
        for (FormDeleteGcode* row : group->rows())
            if (row->isVisible() && row->getGcode())
                return row;
    return nullptr;
}

// The delete dialog shown beside the window, the pointer on the first row in view, its pulse
// running. `frame` shows the view's next frame: painted into an image, or on the screen.
// Prints the processor time of the whole program while the pointer rests there, and the wheel
// notches over the rows (they scroll, rows come and go under the pointer and start and stop
// their pulses) up to the dialog's and the view's frames.
void hoverPulse(CAMMode& cam, const char* where, const std::function<void()>& frame)
{
    DialogDeleteGcode& dialog = cam.getDeleteDialog();
    dialog.resize(665, 541);
    dialog.move(QGuiApplication::primaryScreen()->availableGeometry().right() - 700, 100);
    cam.showDeleteDialog();
    processUntil([&] { return QTest::qWaitForWindowExposed(&dialog, 50); }, "the delete dialog");
    processUntil([&] { return rowInView(dialog) != nullptr; }, "a row in view");
    FormDeleteGcode* row = rowInView(dialog);
    QTest::mouseMove(row, row->rect().center());
    QTimer* pulse = row->findChild<QTimer*>();
    processUntil([&] { return pulse && pulse->isActive(); }, "the pulse under the pointer");
    int steps = 0;
    // After the row's own step.
    const QMetaObject::Connection stepped = QObject::connect(pulse, &QTimer::timeout, [&] {
        ++steps;
        frame();
    });
    frame();
    const double seconds = Bench::quick() ? 1.0 : 5.0;
    const double cpuBefore = Bench::processCpuMs();
    const double guiCpuBefore = Bench::threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    // Waiting as the program waits, in the event loop, for the pulse's ticks.
    QEventLoop resting;
    QTimer::singleShot(int(seconds * 1e3), &resting, &QEventLoop::quit);
    resting.exec();
    const double cpu = Bench::processCpuMs() - cpuBefore;
    const double guiCpu = Bench::threadCpuMs() - guiCpuBefore;
    const double wall = msSince(timer) / 1e3;
    QObject::disconnect(stepped);
    // The pulse and its frames run on the GUI thread; the program's other threads meanwhile do
    // other work, such as the timer's autosave.
    std::printf("hover pulse, %s, the pointer on the row of %s %d for %.1f s: %d steps; processor time of the GUI thread "
                "%.0f ms a second (%.0f %% of a processor), %.1f ms a step (of all threads: %.0f ms a second)\n",
                where, qPrintable(row->getGcode()->typeName()), row->getGcode()->getNr(), wall, steps, guiCpu / wall,
                guiCpu / wall / 10.0, steps ? guiCpu / steps : 0.0, cpu / wall);

    QScrollArea* area = dialog.findChild<QScrollArea*>();
    PaintCounter dialogPaints;
    dialogPaints.window = &dialog;
    qApp->installEventFilter(&dialogPaints);
    const int notches = Bench::quick() ? 4 : 20;
    double worst = 0.0;
    double total = 0.0;
    for (int notch = 0; notch < notches; ++notch) {
        const QPoint at = area->viewport()->mapFromGlobal(QCursor::pos());
        const int value = area->verticalScrollBar()->value();
        const int dialogBefore = dialogPaints.paints;
        QElapsedTimer one;
        one.start();
        turnWheel(area->viewport(), at, notch >= notches / 2);
        processUntil([&] { return area->verticalScrollBar()->value() != value && dialogPaints.paints > dialogBefore; },
                     "the rows to scroll");
        frame();
        const double ms = msSince(one);
        worst = std::max(worst, ms);
        total += ms;
    }
    qApp->removeEventFilter(&dialogPaints);
    std::printf("wheel notch over the rows, %s, the pulse running: to the frames of the dialog and the view %.1f ms "
                "mean, %.1f ms worst of %d (target under 50 ms)\n",
                where, total / notches, worst, notches);
    QTest::mouseMove(&dialog, QPoint(-50, -50));
    processUntil([&] { return rowInView(dialog) == nullptr || !rowInView(dialog)->findChild<QTimer*>()->isActive(); },
                 "the pulse to stop");
    dialog.hide();
}

} // namespace

int main(int argc, char* argv[])
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const int cuts = Bench::size(1000, 100);
    const bool onScreen = QGuiApplication::platformName() == QLatin1String("xcb");

    MainWindow window;
    Sketchvane* widget = window.findChild<Sketchvane*>();
    RenderEngine2D* view = widget->getRenderEngine();
    CADMode& cad = *ModuleRegistry::instance()->getCadMode();
    CAMMode& cam = *ModuleRegistry::instance()->getCamMode();
    Project& project = *widget->getProject();
    // The program reads its last project once the event loop runs; the drawing is made after it.
    processUntil([&] { return !project.lastProjectPending(); }, "the last project read");
    QElapsedTimer timer;
    timer.start();
    buildProject(cad, cam, cuts);
    const size_t operations = Bench::operationsOf(cam);
    std::printf("(project of %zu operations made in %.1f s)\n", operations, msSince(timer) / 1e3);
    const QString path = QDir::current().filePath(QStringLiteral("camview.qxdraw"));
    answered(path, [&] { project.on_project_save_clicked(); });
    answered(QDir::current().filePath(QStringLiteral("empty.qxdraw")), [&] { project.on_project_new_clicked(); });
    timer.start();
    answered(path, [&] { project.on_project_load_clicked(); });
    std::printf("project of %zu operations, file %.1f MB, opened in %.1f s: %zu operations back\n", operations,
                QFileInfo(path).size() / 1e6, msSince(timer) / 1e3, Bench::operationsOf(cam));
    processUntil([&] { return widget->getStateMaschine()->getMachine()->isRunning(); });

    // Into an image, as the window's frame is made.
    view->resize(ViewSize);
    fitSheet(view, cuts);
    QImage image(ViewSize, QImage::Format_ARGB32_Premultiplied);
    const auto paintImage = [&] {
        QPainter painter(&image);
        view->paint(&painter);
    };
    do
        paintImage();
    while (view->getScene()->refining());
    printSteadyFrames(QStringLiteral("painted into an image, %1 x %2").arg(ViewSize.width()).arg(ViewSize.height()), 5,
                      paintImage, CachedFrameBeforeWaveCpuMs);
    // Each notch waits for the sharp picture, which takes a while at full size.
    const int runs = Bench::quick() ? 2 : 3;
    printZoom("the whole sheet, painted into an image", zoomNotches(view, runs, paintImage), runs);

    // Zoomed in: a tenth of the sheet's side across the view.
    view->getCamera()->setZoom(10.0 * view->getCamera()->getZoom());
    view->getCamera()->setTranslation(view->width() / 2.0 - 20.0 * std::sqrt(double(cuts)) * view->getCamera()->getZoom(),
                                      view->height() / 2.0 - 20.0 * std::sqrt(double(cuts)) * view->getCamera()->getZoom());
    do
        paintImage();
    while (view->getScene()->refining());
    printZoom("zoomed in ten times, painted into an image", zoomNotches(view, runs, paintImage), runs);
    fitSheet(view, cuts);
    do
        paintImage();
    while (view->getScene()->refining());

    if (!onScreen) {
        std::printf("hover pulse and on the screen: not measured, no X display\n");
        return 0;
    }
    hoverPulse(cam, "the view painted into an image", paintImage);

    PaintCounter viewPaints;
    view->installEventFilter(&viewPaints);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    processUntil([&] { return QTest::qWaitForWindowExposed(&window, 50) && viewPaints.paints > 0; }, "the window");
    fitSheet(view, cuts);
    view->update();
    processUntil([&] { return !view->getScene()->refining(); }, "the sharp picture");
    const auto shownFrame = [&] {
        const int before = viewPaints.paints;
        view->update();
        processUntil([&] { return viewPaints.paints > before; }, "a frame");
        // The frame is shown once its paint event has been handled.
        QCoreApplication::processEvents();
    };
    printSteadyFrames(QStringLiteral("on the screen (mostly the window system's and Mesa's software OpenGL's share of "
                                     "every frame), view %1 x %2")
                          .arg(view->width())
                          .arg(view->height()),
                      5, shownFrame, ScreenFrameBeforeWaveCpuMs);
    // A frame on the screen costs much more than one painted into an image: only the first
    // frames of the picture drawn sharp.
    printZoom("the whole sheet, on the screen", zoomNotches(view, runs, shownFrame, 10), runs);
    // The picture drawn sharp in frames of the view's size painted into an image, much faster.
    QImage ofView(view->size(), QImage::Format_ARGB32_Premultiplied);
    while (view->getScene()->refining()) {
        QPainter painter(&ofView);
        view->paint(&painter);
    }
    hoverPulse(cam, "on the screen", [&] {
        const int before = viewPaints.paints;
        processUntil([&] { return viewPaints.paints > before; }, "a frame of the view");
        QCoreApplication::processEvents();
    });
    view->removeEventFilter(&viewPaints);
    window.hide();
    WindowProgram::keepLibrariesLoaded();
    return 0;
}
