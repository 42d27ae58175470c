// The 3D view's program loads and its frames: a generated copper layer of 100,000 lines loaded as
// the PCB top layout on the GUI thread (kind 4: line 11 dropped, normaliser, records of its
// output, geometry), with the time of each stage; a 1,000,000-line program loaded for the G-code
// page (kind 0: records and tool path made on a worker thread, then one entity with one draw call
// made in the GUI thread), with the time until it shows, the longest stall of the GUI event loop
// meanwhile (the longest gap between two ticks of a 1 ms timer) and the two parts apart: the
// making (on the worker) and the hand-over to the scene (in the GUI thread, replacing a program
// of the same size); and, on an X display, the time of a frame of the G-code scene with that
// program in an 800 x 600 window (Mesa's software renderer under Xvfb). Prints ms per load (the
// best and the middle of several) and ms per frame.
#include "bench/support/BenchSupport.h"
#include "bench/support/StallMeter.h"
#include "tests/support/Qt3dEngineLeaks.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/view3d/GcodeNormalizer.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/view3d/MoveableObject.h"
#include "vantrell/view3d/PathGeometry.h"
#include "vantrell/view3d/PreviewProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QThread>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QGeometryRenderer>
#include <Qt3DRender/QRenderCapture>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A copper layer as the PCB converter writes one: a header, then isolation contours of short
// feed moves wandering over a 100 x 80 board, each started by a rapid move and a plunge.
QStringList copperLayer(int lines)
{
    QStringList layer{"( copper layer )", "G21 ( millimetres )", "G90 ( absolute coordinates )",
                      "G94 ( feed per minute )", "F400", "G00 Z2"};
    quint32 seed = 7;
    double x = 50;
    double y = 40;
    const auto position = [&x, &y] { return QStringLiteral("X%1 Y%2").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4); };
    while (layer.size() < lines) {
        if (layer.size() % 400 == 6) {
            layer << QStringLiteral("G00 Z2") << QStringLiteral("G00 ") + position() << QStringLiteral("G01 Z-0.05");
            continue;
        }
        x = qBound(5.0, x + Bench::coordinate(seed, 2).toDouble(), 95.0);
        y = qBound(5.0, y + Bench::coordinate(seed, 2).toDouble(), 75.0);
        layer << QStringLiteral("G01 ") + position();
    }
    return layer;
}

QStringList program(int lines)
{
    QStringList result;
    result.reserve(lines);
    for (int i = 0; i < lines; ++i)
        result.append(QString::fromLatin1(Bench::programLine(i)));
    return result;
}

double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The best and the middle of several runs of the work, in ms.
struct Spread
{
    double best;
    double middle;
};
Spread spread(QVector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.first(), times.at(times.size() / 2)};
}

Spread measure(int runs, const std::function<void()>& work)
{
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(millisecondsSince(timer));
        // The replaced entities go here, outside the measured load.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return spread(times);
}

// Kind 0 as the G-code page loads it: the program given, then the event loop run until it shows;
// then the two parts apart.
void gcodeProgram(GcodeRender& render, const QStringList& lines, int runs)
{
    // The records and the tool path made (on the worker thread), and the program handed to the
    // scene, replacing one of the same size (in the GUI thread).
    QVector<double> making;
    QVector<double> handing;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        PreviewProgram made = PreviewProgram::fromLines(lines);
        making.append(millisecondsSince(timer));
        timer.restart();
        render.gcodePreview.setProgram(std::move(made));
        handing.append(millisecondsSince(timer));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVector<double> shown;
    QVector<double> stalls;
    for (int i = 0; i < runs; ++i) {
        const QVector<MoveableObject*> before = render.gcodePreview.getEntities();
        Bench::StallMeter stall;
        stall.start();
        QElapsedTimer timer;
        timer.start();
        render.setGcode(lines, GcodeRender::KindGcode);
        while (render.gcodePreview.getEntities() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        shown.append(millisecondsSince(timer));
        stalls.append(stall.stopMs());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const auto* renderer =
        render.gcodePreview.getEntities().first()->componentsOfType<Qt3DRender::QGeometryRenderer>().first();
    const Spread toShown = spread(shown);
    const Spread stall = spread(stalls);
    std::printf("program of %d lines, kind 0: shown after %.1f ms best, %.1f ms middle; longest GUI-thread stall "
                "%.1f ms best, %.1f ms middle; %d entity, %d vertices in one draw\n",
                int(lines.size()), toShown.best, toShown.middle, stall.best, stall.middle,
                int(render.gcodePreview.getEntities().size()), renderer->vertexCount());
    const Spread made = spread(making);
    const Spread handed = spread(handing);
    std::printf("  parts: making (the worker thread's part) %.1f ms best, %.1f ms middle; handing over (the GUI "
                "thread's part) %.2f ms best, %.2f ms middle\n",
                made.best, made.middle, handed.best, handed.middle);
}

void copperStages(const QStringList& layer)
{
    QElapsedTimer timer;
    timer.start();
    QVector<GcodeWordParser> records;
    records.reserve(layer.size());
    for (int i = 0; i < layer.size(); ++i)
        if (i != 11 && !layer.at(i).isEmpty())
            records.append(GcodeWordParser(layer.at(i)));
    const double parseMs = millisecondsSince(timer);
    timer.restart();
    GcodeNormalizer normalizer;
    normalizer.run(records);
    const QStringList normalised = normalizer.getLines();
    const double normaliseMs = millisecondsSince(timer);
    timer.restart();
    QVector<GcodeWordParser> shown;
    shown.reserve(normalised.size());
    for (const QString& line : normalised)
        shown.append(GcodeWordParser(line));
    const double recordsMs = millisecondsSince(timer);
    timer.restart();
    PathGeometry geometry;
    geometry.setGcode(shown);
    const double geometryMs = millisecondsSince(timer);
    std::printf("  stages: records %.1f ms, normaliser %.1f ms (%d lines out), records of its lines %.1f ms, "
                "geometry %.1f ms (%d vertices)\n",
                parseMs, normaliseMs, int(normalised.size()), recordsMs, geometryMs, geometry.vertexCount());
}

// The time of one frame of the window: a capture asked for, a frame forced, the picture back.
double frameTime(Qt3DExtras::Qt3DWindow* window, GcodeRender* render, int frames)
{
    auto* capture = new Qt3DRender::QRenderCapture;
    window->activeFrameGraph()->setParent(static_cast<Qt3DCore::QNode*>(capture));
    window->setActiveFrameGraph(capture);
    const auto oneFrame = [capture, render] {
        std::unique_ptr<Qt3DRender::QRenderCaptureReply> reply(capture->requestCapture());
        render->forceRedraw();
        while (!reply->isComplete())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };
    // The first frames upload the buffers.
    for (int i = 0; i < 3; ++i)
        oneFrame();
    return measure(frames, oneFrame).middle;
}

} // namespace

int main(int argc, char* argv[])
{
    // Frames need a real window: the X display when there is one (CTest starts a server for each).
    const bool display = qEnvironmentVariableIsSet("DISPLAY");
    if (display)
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    const int runs = Bench::size(7, 2);
    {
        GcodeRender render;

        const QStringList layer = copperLayer(Bench::size(100000, 3000));
        const Spread copper = measure(runs, [&] { render.setGcode(layer, GcodeRender::KindPcbTop); });
        std::printf("copper layer of %d lines, kind 4: %.1f ms best, %.1f ms middle\n", int(layer.size()),
                    copper.best, copper.middle);
        copperStages(layer);

        const QStringList lines = program(Bench::size(1000000, 20000));
        gcodeProgram(render, lines, runs);

        if (display) {
            QStackedWidget stack;
            render.init(&stack);
            stack.setCurrentWidget(render.getContainer());
            stack.resize(800, 600);
            stack.show();
            Qt3DExtras::Qt3DWindow* window = nullptr;
            for (QWindow* candidate : QGuiApplication::allWindows())
                if (auto* found = qobject_cast<Qt3DExtras::Qt3DWindow*>(candidate))
                    window = found;
            render.showGcodeScene();
            std::printf("frame of the G-code scene with that program, 800 x 600: %.1f ms\n",
                        frameTime(window, &render, Bench::size(20, 3)));
        } else {
            std::printf("frame time: no X display\n");
        }
    }
    Maschine::shutdown();
    return 0;
}
