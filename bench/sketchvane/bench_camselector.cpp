// The CAM path selector as the user drives it in the engrave tool: real mouse events sent to the
// view of the central widget pass the input handler and the state machine to the selector.
// Printed: one cursor event (pick, path search, repaint request; repaints coalesce per frame)
// over a drawing of 10,000 graphs and along one graph of 100,000 nodes, mean and worst (target
// under 2 ms); the click that appends a 100,000-node path (target under 20 ms); a rectangle over
// the 10,000 graphs (target under 50 ms). The selector's node paths and rectangle are checked
// against the plain search of the drawing model and a plain walk over every node, the preview
// against the points along the plain search's path.
#include "bench/sketchvane/BenchView.h"
#include "bench/sketchvane/DrawingGenerator.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/Mode/CAM/CamSelectorMode.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/states/CAMEngraveState.h"
#include "sketchvane/editor/states/CAMState.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturPoint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace {

const QSize ViewSize(1920, 1080);

using Bench::millisecondsSince;
using Bench::settle;

// One mouse event at the drawing point, handled to its end; its time in milliseconds.
double mouse(Sketchvane& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at)
{
    const Camera* camera = widget.getRenderEngine()->getCamera();
    const QPoint pixel = (at * camera->getZoom() + camera->getTranslation()).toPoint();
    QElapsedTimer timer;
    timer.start();
    Bench::mouse(widget, type, button, held, pixel);
    return millisecondsSince(timer);
}

double move(Sketchvane& widget, QPointF at)
{
    return mouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
}

double press(Sketchvane& widget, QPointF at)
{
    return mouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
}

double release(Sketchvane& widget, QPointF at)
{
    return mouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

void send(Sketchvane& widget, std::initializer_list<int> ids)
{
    for (int id : ids)
        sendUserEvent(widget.getStateMaschine(), new UserBaseEvent(id));
    settle();
}

void putDrawing(StrukturGraphMap drawing)
{
    CADMode* cad = ModuleRegistry::instance()->getCadMode();
    cad->reset();
    for (auto& entry : drawing)
        cad->addGraph(entry.second.release());
}

struct Timing
{
    void add(double ms)
    {
        total += ms;
        worst = std::max(worst, ms);
        if (count == 0)
            first = ms;
        else
            worstAfterFirst = std::max(worstAfterFirst, ms);
        ++count;
    }
    double total = 0.0;
    double worst = 0.0;
    double first = 0.0;
    double worstAfterFirst = 0.0;
    int count = 0;
};

QPointF positionOf(Node* node)
{
    return StrukturPoint::of(node)->position();
}

// The engrave tool entered afresh: the selection starts empty.
void enterEngraving(Sketchvane& widget)
{
    send(widget, {UserEventId::GoToCad, UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::EngraveTool});
}

// Whether the selector's node path is the drawing model's own search from the start node to the
// element under the cursor, and its preview the points along that path.
bool samePathAsPlain(CamSelectorMode* selector, CADMode* cad, StrukturGraph* graph, Node* start, QPointF at)
{
    std::shared_ptr<DistanceObject> hovered = cad->getSelector()->pick(at, 8.0, Selector::PickNodes | Selector::PickConnections);
    Struktur* end = dynamic_cast<StrukturNode*>(hovered.get());
    if (!end)
        end = dynamic_cast<StrukturConnection*>(hovered.get());
    if (!end || graph->findPath(StrukturNode::of(start), end) != selector->getNodePath())
        return false;
    // The preview built plainly along that path from the start node: each connection walked from
    // its nearer node (the lowest-numbered one joining the two), the hovered connection's piece
    // up to the snap point, then the snap point.
    const std::vector<Node*> nodes = graph->findPath(StrukturNode::of(start), end);
    QPolygonF preview;
    for (size_t i = 1; i < nodes.size(); ++i)
        for (const auto& entry : nodes[i - 1]->connections)
            if (entry.second->otherEnd(nodes[i - 1]) == nodes[i]) {
                preview += StrukturConnection::of(entry.second)->asPointPath(nodes[i - 1]);
                break;
            }
    if (auto* connection = dynamic_cast<StrukturConnection*>(hovered.get()))
        preview += connection->asSplitPointPath(hovered->snapPoint, nodes.back(), true);
    preview.append(hovered->snapPoint);
    return preview == selector->getPreviewPath();
}

void paintOnce(Sketchvane& widget, const char* what)
{
    QImage image(ViewSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QElapsedTimer timer;
    timer.start();
    widget.getRenderEngine()->paint(&painter);
    std::printf("  one frame with %s: %.1f ms\n", what, millisecondsSince(timer));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    // Clicks end well within the hold time, however long a step takes.
    TimerScale::setForTest(1000);
    Sketchvane widget;
    widget.getRenderEngine()->resize(ViewSize);
    settle();
    Camera* camera = widget.getRenderEngine()->getCamera();
    camera->setZoom(1.0);
    camera->setTranslation(0, 0);
    CamSelectorMode* selector = widget.getStateMaschine()->getMachine()->findChild<CAMState*>()->getEngraveState()
                                    ->getSelectorState()->getMode();
    bool identical = true;

    // Many graphs: cursor events over the sheet after a click on one of them.
    const int graphs = Bench::size(10000, 1000);
    putDrawing(Bench::makeDrawing(graphs * 10, 10));
    CADMode* cad = ModuleRegistry::instance()->getCadMode();
    enterEngraving(widget);
    std::printf("drawing: %zu graphs of 10 segments\n", cad->getGraphs().size());
    StrukturGraph* first = cad->getGraphs().begin()->second.get();
    const QPointF firstPoint = positionOf(first->getNodes().begin()->second.get());
    press(widget, firstPoint);
    release(widget, firstPoint);
    {
        Timing timing;
        const int events = Bench::size(2000, 300);
        quint32 state = 4711u;
        for (int i = 0; i < events; ++i) {
            state = state * 1664525u + 1013904223u;
            timing.add(move(widget, QPointF(state % 1000u, (state >> 12) % 1000u)));
        }
        std::printf("%d graphs, one cursor event: %.3f ms mean, %.3f ms worst of %d (target under 2 ms)\n", graphs,
                    timing.total / timing.count, timing.worst, timing.count);
    }

    // The rectangle over every graph: the press held, the drag's cursor events, the release.
    enterEngraving(widget);
    TimerScale::setForTest(0.01);
    press(widget, QPointF(-50, -50));
    while (!selector->isRectMode())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    TimerScale::setForTest(1000);
    std::vector<GcodePolygon> taken;
    QObject::connect(selector, &CamSelectorMode::emitPolygons, selector,
                     [&taken](const std::vector<GcodePolygon>& polygons) { taken = polygons; });
    {
        Timing drag;
        for (int i = 1; i <= 10; ++i)
            drag.add(move(widget, QPointF(1100 * i / 10, 1100 * i / 10)));
        const double releaseMs = release(widget, QPointF(1100, 1100));
        std::printf("rectangle over %d graphs: %.1f ms mean, %.1f ms worst per cursor event of the drag, release "
                    "%.1f ms (target under 50 ms); %zu polygons\n",
                    graphs, drag.total / drag.count, drag.worst, releaseMs, taken.size());
        // Plain: every simple graph of the drawing lies in the rectangle.
        size_t simple = 0;
        for (const auto& entry : cad->getGraphs())
            simple += entry.second->isSimple() ? 1 : 0;
        if (taken.size() != simple) {
            std::printf("  RECTANGLE DIFFERS: %zu simple graphs\n", simple);
            identical = false;
        }
    }

    // One long graph: cursor events along it from a click at its first node.
    const int nodes = Bench::size(100000, 10000);
    StrukturGraphMap one;
    std::unique_ptr<StrukturGraph> longGraph = Bench::makePolyline(nodes, QPointF(500, 500), false, 99u);
    StrukturGraph* path = longGraph.get();
    one.emplace(path->nr, std::move(longGraph));
    putDrawing(std::move(one));
    enterEngraving(widget);
    std::vector<Node*> walk;
    for (const auto& entry : path->getNodes())
        walk.push_back(entry.second.get());
    std::printf("one graph of %zu nodes\n", walk.size());
    press(widget, positionOf(walk.front()));
    release(widget, positionOf(walk.front()));
    {
        Timing timing;
        const int events = Bench::size(500, 100);
        for (int i = 1; i <= events; ++i) {
            // Beside a node further and further along, off the node itself.
            // Whole pixels, as the mouse reports them.
            const QPointF at = (positionOf(walk[walk.size() * i / (events + 1)]) + QPointF(0.4, 0.3)).toPoint();
            timing.add(move(widget, at));
            if (i % 50 == 0 && !samePathAsPlain(selector, cad, path, walk.front(), at)) {
                std::printf("  PATH OR PREVIEW DIFFERS at event %d\n", i);
                identical = false;
            }
        }
        std::printf("%zu-node graph, one cursor event with its path search: %.3f ms mean, %.3f ms worst of %d "
                    "(target under 2 ms); the first (searches the graph from the click) %.3f ms, the worst of the "
                    "others %.3f ms\n",
                    walk.size(), timing.total / timing.count, timing.worst, timing.count, timing.first,
                    timing.worstAfterFirst);
    }
    // Back towards the start: the preview shrinks to the shorter paths.
    for (int i = 4; i >= 1; --i) {
        const QPointF at = (positionOf(walk[walk.size() * i / 5]) + QPointF(0.4, 0.3)).toPoint();
        move(widget, at);
        if (!samePathAsPlain(selector, cad, path, walk.front(), at)) {
            std::printf("  PATH OR PREVIEW DIFFERS on the way back at %d/5\n", i);
            identical = false;
        }
    }
    // The click that appends the path to the last node.
    move(widget, positionOf(walk.back()) + QPointF(0.4, 0.3));
    move(widget, positionOf(walk.back()));
    const size_t previewPoints = size_t(selector->getPreviewPath().size());
    paintOnce(widget, "the long preview");
    const double clickMs = press(widget, positionOf(walk.back()));
    release(widget, positionOf(walk.back()));
    std::printf("click appending a path of %zu points: %.1f ms (target under 20 ms); %d points so far\n", previewPoints,
                clickMs, selector->getAccumulatedPath().size());

    std::printf("results identical to the plain search: %s\n", identical ? "yes" : "NO");
    ModuleRegistry::instance()->getCadMode()->reset();
    return identical ? 0 : 1;
}
