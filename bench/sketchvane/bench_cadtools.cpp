// The CAD tools on the generated drawing of 100,000 segments (the quick mode takes 10,000), as the
// user drives them: real mouse events sent to the view of the central widget pass the input
// handler and the state machine to the tool. Printed: the time of one cursor event for the path,
// circle and delete tool (the pick under the cursor plus the preview; target under 1 ms), after
// the pick indexes that the drawing's filing starts on the pool are made; a delete
// rectangle holding 10,000 nodes with the split of the graphs that follows (target under 0.5 s);
// and a path of 1,000 segments drawn by presses.
#include "bench/sketchvane/BenchView.h"
#include "bench/sketchvane/DrawingGenerator.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QSize ViewSize(1920, 1080);

using Bench::millisecondsSince;
using Bench::mouse;
using Bench::settle;

void click(Sketchvane& widget, QPoint at)
{
    mouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    mouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

// Starts the tool as its button does, from the drawing's normal state.
void startTool(Sketchvane& widget, int toolId)
{
    for (int id : {int(UserEventId::GoToCad), int(UserEventId::Drawing), toolId})
        sendUserEvent(widget.getStateMaschine(), new UserBaseEvent(id));
    settle();
}

// Ends the tool with right presses.
void endTool(Sketchvane& widget)
{
    for (int i = 0; i < 3; ++i) {
        mouse(widget, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 5));
        mouse(widget, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(5, 5));
    }
}

// Cursor events over the sheet: the mean and the worst time of one, in milliseconds, and the
// worst processor time of one (what the event costs apart from waiting for a processor).
void cursorEvents(Sketchvane& widget, const char* tool)
{
    const int events = Bench::size(2000, 300);
    quint32 state = 4711u;
    double total = 0.0;
    double worst = 0.0;
    double worstCpu = 0.0;
    for (int i = 0; i < events; ++i) {
        state = state * 1664525u + 1013904223u;
        const QPoint at(int(state % 1000u), int((state >> 12) % 1000u));
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = Bench::threadCpuMs();
        mouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
        worstCpu = std::max(worstCpu, Bench::threadCpuMs() - cpuBefore);
        const double ms = millisecondsSince(timer);
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("%s tool, one cursor event (pick and preview): %.3f ms mean, %.3f ms worst of %d (target under 1 ms); "
                "processor time %.3f ms worst\n",
                tool, total / events, worst, events, worstCpu);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    Sketchvane widget;
    widget.getRenderEngine()->resize(ViewSize);
    settle();
    CADMode* cad = ModuleRegistry::instance()->getCadMode();
    const int segments = Bench::size(100000, 10000);
    cad->reset();
    StrukturGraphMap drawing = Bench::makeDrawing(segments);
    for (auto& entry : drawing)
        cad->addGraph(entry.second.release());
    // Once the drawing is filed the selector makes its pick indexes on the pool; the user's
    // pointer takes longer than that to reach a tool and the drawing.
    QElapsedTimer prepared;
    prepared.start();
    settle();
    while (cad->getSelector()->preparing())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::printf("pick indexes of the drawing made on the pool: %.1f ms after it was filed\n", millisecondsSince(prepared));
    // Drawing point = widget pixel: the sheet fills 1000 x 1000 pixels.
    Camera* camera = widget.getRenderEngine()->getCamera();
    camera->setZoom(1.0);
    camera->setTranslation(0, 0);
    std::printf("drawing: %d segments in %zu graphs\n", segments, cad->getGraphs().size());

    startTool(widget, UserEventId::PathTool);
    click(widget, QPoint(500, 500));
    cursorEvents(widget, "path");
    endTool(widget);
    startTool(widget, UserEventId::CircleTool);
    click(widget, QPoint(500, 500));
    click(widget, QPoint(600, 500));
    cursorEvents(widget, "circle");
    endTool(widget);
    startTool(widget, UserEventId::DeleteTool);
    cursorEvents(widget, "delete");

    // A band across the sheet holding about a tenth of the nodes.
    const QRectF band(0, 450, 1000, 100);
    const size_t inside = cad->getSelector()->pickInRect(band, Selector::PickNodes).size();
    const size_t graphsBefore = cad->getGraphs().size();
    CADDeleteMode* deleting = cad->getDeleteMode();
    deleting->curLocation(0, 450);
    deleting->startDelete();
    deleting->startDeleteArea();
    deleting->curLocation(1000, 550);
    QElapsedTimer timer;
    timer.start();
    deleting->deleteArea();
    const double deleteMs = millisecondsSince(timer);
    deleting->cancleCurAction();
    std::printf("delete rectangle holding %zu nodes, with the split: %.1f ms (target under 500 ms at 10,000 nodes); "
                "graphs %zu -> %zu, %s\n",
                inside, deleteMs, graphsBefore, cad->getGraphs().size(),
                cad->getSelector()->pickInRect(band, Selector::PickNodes).empty() ? "none left inside" : "NODES LEFT INSIDE");
    endTool(widget);

    // A path drawn by presses, zigzagging right of the sheet.
    const int pathSegments = Bench::size(1000, 100);
    startTool(widget, UserEventId::PathTool);
    timer.restart();
    for (int i = 0; i <= pathSegments; ++i) {
        const QPoint at(1100 + (i % 2) * 700, 20 + (i * 1000) / pathSegments);
        mouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
        click(widget, at);
    }
    const double pathMs = millisecondsSince(timer);
    endTool(widget);
    size_t longest = 0;
    for (const auto& entry : cad->getGraphs())
        longest = std::max(longest, entry.second->getConnections().size());
    std::printf("path of %d segments drawn by presses: %.1f ms, %.3f ms per segment; longest graph %zu connections\n",
                pathSegments, pathMs, pathMs / pathSegments, longest);

    cad->reset();
    return 0;
}
