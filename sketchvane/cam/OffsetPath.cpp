/*
 * Converts closed drawing polygons to open integer paths and back, and turns the offsetter's
 * exceptions into a return value. Both conversions need the same scale for sizes to survive the
 * round trip.
 */
#include "sketchvane/cam/OffsetPath.h"

#include "sketchvane/cam/CamLog.h"

#include <cmath>

namespace OffsetPath {

namespace {

// Far inside the offsetter's range (about 4.6e18) and far beyond any drawing: 1e11 mm.
const double LargestCoordinate = 1e15;

bool fitsOffsetter(double value)
{
    return std::isfinite(value) && std::fabs(value) <= LargestCoordinate;
}

} // namespace

bool toPath(const QPolygonF& polygon, double scale, bool reversed, ClipperLib::Path& path)
{
    path.clear();
    // A square stored as five points gives four; an empty polygon gives -1 and succeeds with an
    // empty path.
    const int count = polygon.size() - 1;
    if (count <= 0)
        return true;
    path.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // With five points, reversed reads indices 4, 3, 2, 1, so index 0 is the one dropped.
        const QPointF& point = polygon.at(reversed ? polygon.size() - 1 - i : i);
        const double x = point.x() * scale;
        const double y = point.y() * scale;
        // Must precede the integer conversion, which is undefined for NaN or values out of range.
        if (!fitsOffsetter(x) || !fitsOffsetter(y)) {
            path.clear();
            return false;
        }
        path.emplace_back(ClipperLib::cInt(x), ClipperLib::cInt(y));
    }
    return true;
}

GcodePolygon toPolygon(const ClipperLib::Path& path, double scale)
{
    GcodePolygon polygon;
    polygon.reserve(int(path.size()) + 1);
    for (const ClipperLib::IntPoint& point : path)
        polygon << QPointF(double(point.X) / scale, double(point.Y) / scale);
    if (!path.empty())
        polygon << polygon.first();
    return polygon;
}

bool execute(ClipperLib::ClipperOffset& offsetter, double delta, ClipperLib::Paths& result)
{
    try {
        offsetter.Execute(result, delta);
        return true;
    } catch (const ClipperLib::clipperException& error) {
        qCDebug(lcSketchvaneCam) << "OffsetPath::execute" << "offset failed:" << error.what();
        // Drops whatever the failed run may have left behind.
        result.clear();
        return false;
    }
}

} // namespace OffsetPath
