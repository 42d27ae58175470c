/*
 * Turns imported polylines into one graph in which ends that nearly coincide share a point.
 * fillMap files both ends of each usable polyline in a hash grid, createNodes walks the ends in
 * creation order and takes them out of the grid as they receive points, and buildGraph joins the
 * points with lines. The steps share the list of ends, so they must run in that order, with the
 * transforms set beforehand. Matching compares untransformed coordinates; only the created points
 * are transformed.
 */
#include "sketchvane/model/GraphBuilder.h"

#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DXFPreview.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

// The candidates filed by cell: cell (i, j) holds the ends whose point has
// floor(x / Tolerance) = i and floor(y / Tolerance) = j. A match lies within the tolerance of
// the end, so its cells are those of the interval end ± tolerance in each axis (two or three per
// axis; the rounded bounds of the interval still enclose every match, as rounding is monotone).
struct GraphBuilder::Grid
{
    struct Key
    {
        qint64 x;
        qint64 y;
        bool operator==(const Key& other) const { return x == other.x && y == other.y; }
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            // The literal is too large for a signed 64-bit type, so it is unsigned and the product
            // wraps around instead of overflowing.
            return std::hash<qint64>()(key.x * 0x9E3779B97F4A7C15LL ^ key.y);
        }
    };

    static qint64 cell(double value)
    {
        const double scaled = std::floor(value / Tolerance);
        constexpr double limit = 4.0e18;
        // Written as a negation so that NaN ends here too; converting NaN or a value beyond the
        // 64-bit range to an integer is undefined. The limit also leaves room for the ++x and ++y
        // of the search loops.
        if (!(scaled > -limit))
            return qint64(-limit);
        if (scaled > limit)
            return qint64(limit);
        return qint64(scaled);
    }
    static Key keyOf(QPointF p) { return {cell(p.x()), cell(p.y())}; }

    std::unordered_map<Key, std::vector<LineEnd*>, KeyHash> cells;
};

GraphBuilder::GraphBuilder(QObject* parent) : QObject(parent), candidates(std::make_unique<Grid>()) {}

GraphBuilder::~GraphBuilder() = default;

void GraphBuilder::setMatrices(const QVector<QTransform>& transforms)
{
    composed = DXFPreview::compose(transforms);
}

void GraphBuilder::build(const QVector<QPolygonF>& lines)
{
    fillMap(lines);
    createNodes();
    buildGraph();
}

QPointF GraphBuilder::transformPoint(QPointF point) const
{
    return composed.map(QPointF(point.x(), -point.y()));
}

void GraphBuilder::fillMap(const QVector<QPolygonF>& lines)
{
    for (const QPolygonF& line : lines) {
        if (line.size() < 2) {
            qCDebug(lcSketchvaneModel) << "GraphBuilder::fillMap" << "Line error  < 2";
            continue;
        }
        auto start = std::make_unique<LineEnd>();
        auto end = std::make_unique<LineEnd>();
        start->isStart = true;
        start->point = line.first();
        // A pointer into the caller's vector: lines must stay alive and unchanged until buildGraph
        // has read the interior vertices.
        start->line = &line;
        end->isStart = false;
        end->point = line.last();
        end->line = &line;
        start->partner = end.get();
        end->partner = start.get();
        // Taken before either end is stored, so the first usable polyline gets 0 and 1 and the
        // next 2 and 3; skipped ones use up no index.
        start->index = int(ends.size());
        end->index = start->index + 1;
        qCDebug(lcSketchvaneModel) << "GraphBuilder::fillMap" << "Start:" << start->point << " END:" << end->point;
        candidates->cells[Grid::keyOf(start->point)].push_back(start.get());
        candidates->cells[Grid::keyOf(end->point)].push_back(end.get());
        ends.push_back(std::move(start));
        ends.push_back(std::move(end));
    }
}

void GraphBuilder::dropCandidate(const LineEnd& end)
{
    auto found = candidates->cells.find(Grid::keyOf(end.point));
    if (found == candidates->cells.end())
        return;
    std::vector<LineEnd*>& cell = found->second;
    // Compares addresses, so other ends at the same position stay.
    cell.erase(std::remove(cell.begin(), cell.end(), &end), cell.end());
}

std::vector<LineEnd*> GraphBuilder::findSamePositionPoints(const LineEnd& end)
{
    qCDebug(lcSketchvaneModel) << "GraphBuilder::findSamePositionPoints"
                               << "-----------------------------------------------------";
    std::vector<LineEnd*> found;
    const QPointF p = end.point;
    if (std::isnan(p.x()) || std::isnan(p.y()))
        return found;
    // With x = 0.0025 the interval 0.0015 to 0.0035 covers cells 1 to 3, so an end at 0.0031 in
    // cell 3 is found.
    const qint64 x0 = Grid::cell(p.x() - Tolerance), x1 = Grid::cell(p.x() + Tolerance);
    const qint64 y0 = Grid::cell(p.y() - Tolerance), y1 = Grid::cell(p.y() + Tolerance);
    for (qint64 x = x0; x <= x1; ++x) {
        for (qint64 y = y0; y <= y1; ++y) {
            auto cell = candidates->cells.find({x, y});
            if (cell == candidates->cells.end())
                continue;
            for (LineEnd* c : cell->second)
                if (std::abs(p.x() - c->point.x()) < Tolerance && std::abs(p.y() - c->point.y()) < Tolerance)
                    found.push_back(c);
        }
    }
    // The cells were visited by position, so the creation order has to be restored; indexes are
    // unique, which leaves no ties.
    std::sort(found.begin(), found.end(), [](const LineEnd* a, const LineEnd* b) { return a->index < b->index; });
    for (size_t i = 0; i < found.size(); ++i)
        qCDebug(lcSketchvaneModel) << "GraphBuilder::findSamePositionPoints"
                                   << "++++++++++++++++++++++++++++++++++++++ ";
    return found;
}

void GraphBuilder::createNodes()
{
    // The grid holds just the ends without a point. For ends at x = 0, 0.0008 and 0.0016 with
    // equal y, the second joins the first and leaves the grid, so the third, 0.0016 away from the
    // first, gets a point of its own.
    for (const std::unique_ptr<LineEnd>& e : ends) {
        if (e->node)
            continue;
        const QPointF q = transformPoint(e->point);
        e->node = std::make_shared<StrukturPoint>(q.x(), q.y(), 5, QColor(Qt::black));
        // Out of the grid before the search, or the end would match itself.
        dropCandidate(*e);
        endPoints.push_back(e->node);
        for (LineEnd* match : findSamePositionPoints(*e)) {
            match->node = e->node;
            dropCandidate(*match);
        }
    }
}

void GraphBuilder::buildGraph()
{
    auto graph = std::make_unique<StrukturGraph>();
    for (const std::shared_ptr<StrukturPoint>& point : endPoints)
        graph->addNode(point);
    for (const std::unique_ptr<LineEnd>& s : ends) {
        if (!s->isStart)
            continue;
        const QPolygonF& line = *s->line;
        std::shared_ptr<StrukturPoint> previous = s->node;
        // Interior vertices are not matched against anything: four vertices give two new points
        // and three lines, two vertices just the line after the loop.
        for (int j = 1; j + 1 < line.size(); ++j) {
            const QPointF q = transformPoint(line.at(j));
            auto point = std::make_shared<StrukturPoint>(q.x(), q.y(), 5, QColor(Qt::black));
            graph->addNode(point);
            graph->addConnection(std::make_shared<StrukturLine>(previous.get(), point.get(), QColor(Qt::black)));
            previous = point;
        }
        graph->addConnection(std::make_shared<StrukturLine>(previous.get(), s->partner->node.get(), QColor(Qt::black)));
    }
    CADMode* cad = ModuleRegistry::instance()->getCadMode();
    if (!cad) {
        unclaimed = std::move(graph);
        return;
    }
    // Ownership leaves the builder here, so this graph cannot be had from takeGraph.
    StrukturGraph* handed = graph.release();
    cad->addGraph(handed);
    handed->splitUnconnectedGraphsAndAddToCAD(cad);
}

std::vector<int> GraphBuilder::anchors() const
{
    std::unordered_map<const StrukturPoint*, int> first;
    std::vector<int> result;
    result.reserve(ends.size());
    // emplace keeps the first entry for a point, so later ends sharing it get the earliest index:
    // if ends 1 and 2 coincide, four ends give 0, 1, 1, 3. Needs the points from createNodes.
    for (const std::unique_ptr<LineEnd>& e : ends)
        result.push_back(first.emplace(e->node.get(), e->index).first->second);
    return result;
}

std::unique_ptr<StrukturGraph> GraphBuilder::takeGraph()
{
    // Moving leaves the member null, so a second call returns null.
    return std::move(unclaimed);
}
