#include "bench/sketchvane/CamBenchData.h"

#include "bench/sketchvane/DrawingGenerator.h"
#include "sketchvane/model/StrukturConnection.h"

#include <cmath>

namespace {

// The closed polyline of a generated graph as a contour: its loop walked from its first node,
// arcs as their points, closed by the first point again.
GcodePolygon contourOf(StrukturGraph& graph)
{
    GcodePolygon contour;
    Node* start = graph.getNodes().begin()->second.get();
    Node* node = start;
    Connection* connection = start->connections.begin()->second;
    do {
        for (const QPointF& point : StrukturConnection::of(connection)->asPointPath(node))
            contour << point;
        node = connection->otherEnd(node);
        for (const auto& entry : node->connections) {
            if (entry.second != connection) {
                connection = entry.second;
                break;
            }
        }
    } while (node != start);
    contour << contour.first();
    return contour;
}

} // namespace

namespace Bench {

DMFraeser endMill(int nr, double diameter)
{
    DMFraeser cutter(-1, DMFraeser::EndMill, 0.0, diameter, 40.0, 12000, 800.0, 1.0, QStringLiteral("Holz"), nr + 1);
    cutter.nr = nr;
    return cutter;
}

std::vector<GcodePolygon> generatedContours(int count)
{
    std::vector<GcodePolygon> contours;
    contours.reserve(size_t(count));
    for (const std::unique_ptr<StrukturGraph>& graph : contourGraphs(count))
        contours.push_back(contourOf(*graph));
    StrukturGraph::resetDrawingCountersForTest();
    return contours;
}

std::vector<std::unique_ptr<StrukturGraph>> contourGraphs(int count)
{
    std::vector<std::unique_ptr<StrukturGraph>> graphs;
    graphs.reserve(size_t(count));
    const int columns = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        const QPointF start((i % columns) * 40.0, (i / columns) * 40.0);
        graphs.push_back(makePolyline(12, start, true, quint32(i + 1)));
    }
    return graphs;
}

} // namespace Bench
