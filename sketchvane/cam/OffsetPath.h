#pragma once

#include "sketchvane/base/GcodePolygon.h"

#include <clipper.hpp>

// Between drawing polygons and the paths of the polygon offsetter, which works on integer
// coordinates: millimetres times the operation's scale, truncated toward zero.
namespace OffsetPath {

// The polygon's points as a path of the offsetter, in reverse order when `reversed`, without
// the last point of that order (a closed polygon repeats its first point as its last). False,
// with the path left empty, when a coordinate is not a number or too large for the offsetter.
bool toPath(const QPolygonF& polygon, double scale, bool reversed, ClipperLib::Path& path);
// An offsetter's path in millimetres, closed: its first point once more at the end.
GcodePolygon toPolygon(const ClipperLib::Path& path, double scale);
// The offset of what the offsetter holds by `delta` (in its units) into `result`; false, with a
// log line and `result` empty, when the library gives up with an exception.
bool execute(ClipperLib::ClipperOffset& offsetter, double delta, ClipperLib::Paths& result);

} // namespace OffsetPath
