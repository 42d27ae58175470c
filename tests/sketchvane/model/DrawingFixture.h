#pragma once

// Small drawing graphs built element by element for the drawing-model tests.
#include "sketchvane/model/StrukturCircle.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"

#include <memory>

namespace DrawingFixture {

// A point node of radius 5 at (x, y), added to the graph.
template<typename Point = StrukturPoint>
Point* addPoint(StrukturGraph& graph, double x, double y, QColor color = Qt::black)
{
    auto point = std::make_shared<Point>(x, y, 5, color);
    graph.addNode(point);
    return point.get();
}

// A line between two nodes of the graph, added to it.
template<typename Line = StrukturLine>
Line* addLine(StrukturGraph& graph, StrukturPoint* from, StrukturPoint* to, QColor color = Qt::black)
{
    auto line = std::make_shared<Line>(from, to, color);
    graph.addConnection(line);
    return line.get();
}

// An arc around `center` from `from` over `span`, added to the graph.
inline StrukturCircle* addArc(StrukturGraph& graph, StrukturPoint* from, StrukturPoint* to,
                              QPointF center, double span)
{
    auto arc = std::make_shared<StrukturCircle>(from, to, Qt::black);
    arc->set(center, from->position(), span);
    graph.addConnection(arc);
    return arc.get();
}

// The quarter arc of radius 10 around (0, 0) from (10, 0) counter-clockwise to (0, -10), or
// clockwise back from (0, -10) to (10, 0) when `clockwise`.
inline StrukturCircle* addQuarterArc(StrukturGraph& graph, bool clockwise = false)
{
    StrukturPoint* right = addPoint(graph, 10, 0);
    StrukturPoint* top = addPoint(graph, 0, -10);
    return clockwise ? addArc(graph, top, right, QPointF(0, 0), -90)
                     : addArc(graph, right, top, QPointF(0, 0), 90);
}

} // namespace DrawingFixture
