#pragma once

#include "sketchvane/model/StrukturGraph.h"

#include <QPointF>
#include <QtGlobal>
#include <memory>

namespace Bench {

// A generated drawing of `segments` segments, the same every time: polylines of `perPolyline`
// segments (the last one shorter), each its own graph, laid out on a grid over a sheet of about
// 1000 x 1000 mm. Segments are lines of 1 to 5 mm with an arc every fourth; every other
// polyline is closed back to its first point.
StrukturGraphMap makeDrawing(int segments, int perPolyline = 100);

// One polyline of `segments` lines and arcs from `start`, closed back to its first point when
// `closed` (the closing line is one of the segments). `seed` picks the shape.
std::unique_ptr<StrukturGraph> makePolyline(int segments, QPointF start, bool closed, quint32 seed);

} // namespace Bench
