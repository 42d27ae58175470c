// The drawing editor on generated drawings: repainting the view (1920 x 1080 pixels, into an
// image) at 10,000 and 100,000 segments, zoomed out over the whole sheet and zoomed in; from a
// wheel event to the painted frame, and to the sharp picture drawn over the frames after it, and
// the repaints of pan ticks at 100,000 segments; picking
// under the cursor and in rectangles over 200,000 elements; and splitting a graph of 10,000
// connected pieces into graphs of the CAD container. Each answer is checked against the plain
// way: every element drawn, every element asked, one piece split off at a time. The quick mode
// takes a tenth of the sizes or less.
#include "bench/sketchvane/DrawingGenerator.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/Grid.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturNode.h"
#include "sketchvane/model/StrukturPoint.h"
#include "tests/sketchvane/editor/WindowProgram.h"
#include "tests/sketchvane/editor/PlainWalk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QSize ViewSize(1920, 1080);

double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The best of `runs` timings of `work`, in milliseconds.
template<typename Work>
double bestOf(int runs, Work&& work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, millisecondsSince(timer));
    }
    return best;
}

// A deterministic walk of points over the sheet.
std::vector<QPointF> cursorPath(int count, double span)
{
    std::vector<QPointF> points;
    quint32 state = 12345u;
    const auto next = [&state, span] {
        state = state * 1664525u + 1013904223u;
        return span * (state >> 8) / double(1u << 24);
    };
    for (int i = 0; i < count; ++i)
        points.emplace_back(next(), next());
    return points;
}

QImage blankImage()
{
    QImage image(ViewSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The CAD container holds a generated drawing of the given size, and nothing else.
CADMode* loadDrawing(int segments)
{
    CADMode* cad = ModuleRegistry::instance()->getCadMode();
    cad->reset();
    StrukturGraphMap drawing = Bench::makeDrawing(segments);
    for (auto& entry : drawing)
        cad->addGraph(entry.second.release());
    return cad;
}

// The sheet's middle in the view's middle, at the zoom.
void centreSheet(Camera* camera, QSize view, double zoom)
{
    camera->setZoom(zoom);
    camera->setTranslation(view.width() / 2.0 - 500 * zoom, view.height() / 2.0 - 500 * zoom);
}

void repaint(Sketchvane& widget, int segments)
{
    CADMode* cad = loadDrawing(segments);
    RenderEngine2D* view = widget.getRenderEngine();
    Camera* camera = view->getCamera();
    struct Zoom
    {
        const char* name;
        double zoom;
    };
    for (const Zoom& zoom : {Zoom{"whole sheet, zoom 1", 1.0}, Zoom{"zoomed in, zoom 50", 50.0}}) {
        centreSheet(camera, ViewSize, zoom.zoom);
        QImage image = blankImage();
        // The view as it stands once it has drawn its picture sharp at this zoom.
        do {
            QPainter painter(&image);
            view->paint(&painter);
        } while (view->getScene()->refining());
        const double milliseconds = bestOf(Bench::quick() ? 1 : 5, [&] {
            QPainter painter(&image);
            view->paint(&painter);
        });

        // The drawing alone, graph by graph: once as the view draws it, once every element.
        QImage drawn = blankImage();
        QImage plain = blankImage();
        {
            QPainter culled(&drawn);
            QPainter everything(&plain);
            for (QPainter* painter : {&culled, &everything}) {
                painter->setRenderHint(QPainter::Antialiasing);
                camera->apply(painter);
            }
            for (const auto& entry : cad->getGraphs()) {
                entry.second->render(&culled);
                for (const auto& node : entry.second->getNodes())
                    StrukturNode::of(node.second.get())->render(&everything);
                for (const auto& connection : entry.second->getConnections())
                    StrukturConnection::of(connection.second.get())->render(&everything);
            }
        }
        std::printf("repaint of %d segments, %s: %.1f ms, best of %d (target under 16 ms at 100,000)%s\n",
                    segments, zoom.name, milliseconds, Bench::quick() ? 1 : 5,
                    drawn == plain ? ", pixels as drawing every element" : " PIXELS DIFFER");

        // A node added to a graph in the middle of the sheet, then the frame.
        StrukturGraph& edited = *std::next(cad->getGraphs().begin(), long(cad->getGraphs().size() / 2))->second;
        const QPointF at = StrukturPoint::of(edited.getNodes().begin()->second.get())->position();
        const double afterEdit = bestOf(Bench::quick() ? 1 : 5, [&] {
            edited.addNode(std::make_shared<StrukturPoint>(at.x() + 0.5, at.y() + 0.5, 5.0, QColor(Qt::black)));
            QPainter painter(&image);
            view->paint(&painter);
        });
        std::printf("repaint of %d segments, %s, after a node is added: %.1f ms, best of %d (target under 50 ms at "
                    "100,000)\n",
                    segments, zoom.name, afterEdit, Bench::quick() ? 1 : 5);
    }
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A wheel notch at the point: away from the user (zoom in) or towards the user.
void turnWheel(RenderEngine2D* view, QPoint at, bool away)
{
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, away ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
}

// Runs the event loop until the condition holds.
template<typename Condition>
void processUntil(Condition&& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// From a wheel event given to the view (input handler, state machine, zoom state, camera) to the
// painted frame: into an image of the full size, and on the screen with the shown window, where
// the paint events are counted; then an arrow key held for a number of pan ticks, counting the
// repaints they cause.
void inputToFrame(Sketchvane& widget, int segments)
{
    loadDrawing(segments);
    // The state machine starts with the event loop.
    processUntil([&] { return widget.getStateMaschine()->getMachine()->isRunning(); });
    RenderEngine2D* view = widget.getRenderEngine();
    Camera* camera = view->getCamera();
    const QPoint middle(ViewSize.width() / 2, ViewSize.height() / 2);
    const int runs = Bench::quick() ? 2 : 10;
    int notch = 0;
    // Alternately in and out, so that the zoom stays where it was.
    const auto zoomOnce = [&] {
        const double before = camera->getZoom();
        turnWheel(view, middle, notch++ % 2 == 0);
        processUntil([&] { return camera->getZoom() != before; });
    };
    for (double zoom : {1.0, 50.0}) {
        centreSheet(camera, ViewSize, zoom);
        const double toCamera = bestOf(runs, zoomOnce);
        QImage image = blankImage();
        const auto paintFrame = [&] {
            QPainter painter(&image);
            view->paint(&painter);
        };
        // The first frame shows the former picture scaled; the frames after it draw it sharp.
        double toFrame = 1e300;
        double toSharp = 1e300;
        // The longest of the frames that draw the picture sharp, in the run that had the shortest.
        double longestFrame = 1e300;
        int frames = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            zoomOnce();
            paintFrame();
            toFrame = std::min(toFrame, millisecondsSince(timer));
            int painted = 1;
            double longest = 0;
            for (; view->getScene()->refining(); ++painted) {
                QElapsedTimer frame;
                frame.start();
                paintFrame();
                longest = std::max(longest, millisecondsSince(frame));
            }
            longestFrame = std::min(longestFrame, longest);
            if (millisecondsSince(timer) < toSharp) {
                toSharp = millisecondsSince(timer);
                frames = painted;
            }
        }
        std::printf("wheel event at zoom %g, %d segments: to the camera %.3f ms, to the frame painted into an image "
                    "%.1f ms (target under 50 ms at 100,000), to the sharp picture %.1f ms in %d frames (longest "
                    "frame %.1f ms), best of %d\n",
                    zoom, segments, toCamera, toFrame, toSharp, frames, longestFrame, runs);
    }
    centreSheet(camera, ViewSize, 1.0);

    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::printf("on the screen: not measured, no X display\n");
        return;
    }
    PaintCounter counter;
    view->installEventFilter(&counter);
    widget.resize(ViewSize);
    widget.show();
    processUntil([&] { return widget.isVisible() && counter.paints > 0; });
    centreSheet(camera, view->size(), 1.0);
    const QPoint shownMiddle(view->width() / 2, view->height() / 2);
    const double onScreen = bestOf(runs, [&] {
        const int before = counter.paints;
        const double zoom = camera->getZoom();
        turnWheel(view, shownMiddle, notch++ % 2 == 0);
        processUntil([&] { return camera->getZoom() != zoom && counter.paints > before; });
    });
    std::printf("wheel event to the painted frame on the screen (Mesa's software OpenGL), %d segments, view %d x %d: "
                "%.1f ms, best of %d\n",
                segments, view->width(), view->height(), onScreen, runs);

    // An arrow key held for some ticks; each tick moves the camera by 3 pixels.
    const int ticks = Bench::size(60, 10);
    const double startX = camera->getTranslation().x();
    const int paintsBefore = counter.paints;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    processUntil([&] { return camera->getTranslation().x() >= startX + 3 * ticks; });
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &release);
    const double endX = camera->getTranslation().x();
    // The frame of the last tick.
    processUntil([&] { return counter.paints > paintsBefore; });
    QCoreApplication::processEvents();
    const int moved = int((endX - startX) / 3 + 0.5);
    std::printf("pan with a held arrow key, %d segments: %d ticks, %d repaints (at most one per tick)%s\n",
                segments, moved, counter.paints - paintsBefore,
                counter.paints - paintsBefore <= moved ? "" : " MORE REPAINTS THAN TICKS");
    view->removeEventFilter(&counter);
    widget.hide();
}

void picking(int segments)
{
    StrukturGraphMap drawing = Bench::makeDrawing(segments);
    size_t elements = 0;
    for (const auto& entry : drawing)
        elements += entry.second->getNodes().size() + entry.second->getConnections().size();
    auto grid = std::make_shared<Grid>();
    Selector selector;
    selector.setGrid(grid);
    selector.setGraphs(&drawing);

    const double build = bestOf(1, [&] { selector.pick(QPointF(0, 0), 8.0, 7); });
    const std::vector<QPointF> cursor = cursorPath(Bench::size(2000, 200), 1000);
    // The plain walk costs tens of milliseconds a pick: it checks a part of the cursor path.
    const size_t checked = size_t(Bench::size(200, 20));
    for (double zoom : {1.0, 20.0}) {
        const double radius = 8.0 / zoom;
        const double indexed = bestOf(1, [&] {
            for (const QPointF& p : cursor)
                selector.pick(p, radius, 7);
        });
        int differences = 0;
        const double walked = bestOf(1, [&] {
            for (size_t i = 0; i < checked; ++i)
                differences += selector.pick(cursor[i], radius, 7)
                               != PlainWalk::pick(drawing, grid.get(), cursor[i], radius, 7);
        });
        const double perPick = indexed / double(cursor.size());
        std::printf("pick among %zu elements, radius %.1f: %.4f ms per cursor event (target under 1 ms; "
                    "asking every element: %.1f ms)%s\n",
                    elements, radius, perPick, walked / double(checked) - perPick,
                    differences ? " ANSWERS DIFFER" : ", answers as asking every element");
    }
    // A node added to one graph: only that graph's part of the index is made again.
    StrukturGraph& edited = *drawing.begin()->second;
    const double rebuild = bestOf(Bench::quick() ? 1 : 5, [&] {
        edited.addNode(std::make_shared<StrukturPoint>(0.5, 0.5, 5.0, QColor(Qt::black)));
        selector.pick(QPointF(0, 0), 8.0, 7);
    });
    std::printf("pick index: built in %.1f ms for the whole drawing, %.3f ms after a node is added to one graph\n",
                build, rebuild);

    for (double side : {10.0, 100.0, 1000.0}) {
        const std::vector<QPointF> corners = cursorPath(Bench::size(100, 10), 1000 - side);
        int differences = 0;
        size_t found = 0;
        const double indexed = bestOf(1, [&] {
            for (const QPointF& corner : corners)
                found += selector.pickInRect(QRectF(corner, QSizeF(side, side)), 6).size();
        });
        for (const QPointF& corner : corners) {
            std::vector<DistanceObject*> picked;
            for (const auto& object : selector.pickInRect(QRectF(corner, QSizeF(side, side)), 6))
                picked.push_back(object.get());
            differences += picked != PlainWalk::pickInRect(drawing, QRectF(corner, QSizeF(side, side)), 6);
        }
        std::printf("pickInRect %g x %g mm among %zu elements: %.3f ms per rectangle, %zu found on average%s\n",
                    side, side, elements, indexed / double(corners.size()), found / corners.size(),
                    differences ? " ANSWERS DIFFER" : ", answers as asking every element");
    }
}

// One graph of `pieces` polylines of three segments, none touching another.
std::unique_ptr<StrukturGraph> piecesInOneGraph(int pieces)
{
    StrukturGraph::resetDrawingCountersForTest();
    auto graph = std::make_unique<StrukturGraph>();
    const int perRow = 100;
    for (int i = 0; i < pieces; ++i) {
        const std::unique_ptr<StrukturGraph> piece = Bench::makePolyline(
            3, QPointF((i % perRow) * 20.0, (i / perRow) * 20.0), i % 3 == 0, quint32(i));
        graph->addAllFrom(piece.get());
    }
    return graph;
}

void splitting(int pieces)
{
    CADMode* cad = ModuleRegistry::instance()->getCadMode();
    cad->reset();
    std::unique_ptr<StrukturGraph> owned = piecesInOneGraph(pieces);
    StrukturGraph* graph = owned.get();
    const size_t nodes = graph->getNodes().size();
    cad->addGraph(owned.release());
    QElapsedTimer timer;
    timer.start();
    graph->splitUnconnectedGraphsAndAddToCAD(cad);
    const double fast = millisecondsSince(timer);
    std::vector<std::vector<uint32_t>> fastGraphs;
    for (const auto& entry : cad->getGraphs()) {
        std::vector<uint32_t> numbers{entry.first};
        for (const auto& node : entry.second->getNodes())
            numbers.push_back(node.first);
        for (const auto& connection : entry.second->getConnections())
            numbers.push_back(connection.first);
        fastGraphs.push_back(numbers);
    }
    const uint32_t fastCounter = StrukturGraph::getMaxGraphNr();

    std::unique_ptr<StrukturGraph> plain = piecesInOneGraph(pieces);
    timer.restart();
    std::vector<std::unique_ptr<StrukturGraph>> plainPieces = PlainWalk::split(*plain);
    const double slow = millisecondsSince(timer);
    plainPieces.push_back(std::move(plain));
    std::sort(plainPieces.begin(), plainPieces.end(),
              [](const auto& a, const auto& b) { return a->nr < b->nr; });
    std::vector<std::vector<uint32_t>> plainGraphs;
    for (const auto& piece : plainPieces) {
        std::vector<uint32_t> numbers{piece->nr};
        for (const auto& node : piece->getNodes())
            numbers.push_back(node.first);
        for (const auto& connection : piece->getConnections())
            numbers.push_back(connection.first);
        plainGraphs.push_back(numbers);
    }
    std::printf("splitUnconnectedGraphsAndAddToCAD, %d pieces of %zu nodes: %.1f ms (target under 1 s; one "
                "piece at a time: %.1f ms)%s\n",
                pieces, nodes, fast, slow,
                fastGraphs == plainGraphs && fastCounter == StrukturGraph::getMaxGraphNr()
                    ? ", same graphs and numbers"
                    : " GRAPHS DIFFER");
}

} // namespace

int main(int argc, char* argv[])
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    Sketchvane widget;
    widget.getRenderEngine()->resize(ViewSize);
    repaint(widget, Bench::size(10000, 1000));
    repaint(widget, Bench::size(100000, 10000));
    inputToFrame(widget, Bench::size(100000, 10000));
    picking(Bench::size(100000, 10000));
    splitting(Bench::size(10000, 1000));
    ModuleRegistry::instance()->getCadMode()->reset();
    WindowProgram::keepLibrariesLoaded();
    return 0;
}
