/*
 * Builds repeatable drawings for the benchmarks, with all random values drawn from a seeded
 * generator. A polyline grows step by step: each segment starts at the last point and follows on
 * from the current heading, and its end point joins the graph before the connection does. A
 * drawing is a grid of such polylines, each seeded by its index.
 */
#include "bench/sketchvane/DrawingGenerator.h"

#include "sketchvane/model/StrukturCircle.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"

#include <QLineF>
#include <cmath>

namespace Bench {

namespace {

// A small linear congruential generator: the drawing must not change between runs.
class Dice
{
public:
    explicit Dice(quint32 seed) : state_(seed) {}
    // A value in [low, high).
    double between(double low, double high)
    {
        // The unsigned arithmetic wraps at 32 bits by design. Only the upper 24 bits are used, as
        // the low bits of such a generator repeat after short periods.
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * (state_ >> 8) / double(1u << 24);
    }

private:
    quint32 state_;
};

StrukturPoint* addPointAt(StrukturGraph& graph, QPointF position)
{
    auto point = std::make_shared<StrukturPoint>(position.x(), position.y(), 5, Qt::black);
    graph.addNode(point);
    return point.get();
}

} // namespace

std::unique_ptr<StrukturGraph> makePolyline(int segments, QPointF start, bool closed, quint32 seed)
{
    auto graph = std::make_unique<StrukturGraph>();
    Dice dice(seed);
    StrukturPoint* first = addPointAt(*graph, start);
    StrukturPoint* current = first;
    double heading = dice.between(0, 360);
    // A closed polyline keeps one segment back for the closing line: 12 segments are 11 drawn here
    // and one back to the start.
    const int open = closed ? segments - 1 : segments;
    for (int i = 0; i < open; ++i) {
        const QPointF from = current->position();
        if (i % 4 == 3) {
            // An arc that turns left or right by 30 to 120 degrees around a centre beside the
            // current heading.
            const double span = dice.between(30, 120) * (dice.between(0, 1) < 0.5 ? 1 : -1);
            const double radius = dice.between(1, 5);
            // At right angles to the heading, so that the circle touches it at the starting point
            // and the path has no corner there.
            const double toCentre = heading + (span > 0 ? 90 : -90);
            const QPointF center = from + QLineF::fromPolar(radius, toCentre).p2();
            RCircle shape;
            shape.set(center, from, span);
            StrukturPoint* next = addPointAt(*graph, shape.endPoint());
            auto arc = std::make_shared<StrukturCircle>(current, next, Qt::black);
            arc->copyGeometry(shape);
            graph->addConnection(arc);
            // May pass 360 or fall below 0, which does no harm: 410 degrees points the same way as
            // 50.
            heading += span;
            current = next;
        } else {
            heading += dice.between(-40, 40);
            const QPointF to = from + QLineF::fromPolar(dice.between(1, 5), heading).p2();
            StrukturPoint* next = addPointAt(*graph, to);
            graph->addConnection(std::make_shared<StrukturLine>(current, next, Qt::black));
            current = next;
        }
    }
    // With a single segment nothing was drawn above, and the line would join the first point to
    // itself.
    if (closed && current != first)
        graph->addConnection(std::make_shared<StrukturLine>(current, first, Qt::black));
    return graph;
}

StrukturGraphMap makeDrawing(int segments, int perPolyline)
{
    StrukturGraphMap drawing;
    // Rounded up: 250 segments at 100 each make 3 polylines, of 100, 100 and 50.
    const int polylines = (segments + perPolyline - 1) / perPolyline;
    const int columns = int(std::ceil(std::sqrt(double(polylines))));
    const double pitch = 1000.0 / std::max(columns, 1);
    for (int i = 0; i < polylines; ++i) {
        const int length = std::min(perPolyline, segments - i * perPolyline);
        const QPointF start((i % columns + 0.5) * pitch, (i / columns + 0.5) * pitch);
        std::unique_ptr<StrukturGraph> graph = makePolyline(length, start, i % 2 == 1, quint32(i + 1));
        // Read before the move, which leaves the pointer null.
        const uint32_t nr = graph->nr;
        drawing[nr] = std::move(graph);
    }
    return drawing;
}

} // namespace Bench
