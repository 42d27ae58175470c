#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <algorithm>
#include <cmath>

namespace PcbStandin {

namespace {

// Enough for a smooth circle of the largest size accepted; more only costs time.
const int kMostSegments = 2048;

// Angle (radians) of one piece of a circle of this radius that keeps the tolerance.
double pieceAngle(double radiusMm)
{
    if (radiusMm <= kChordTolerance)
        return M_PI / 4;
    return 2 * std::acos(1 - kChordTolerance / radiusMm);
}

} // namespace

int circleSegments(double radiusMm)
{
    const int n = int(std::ceil(2 * M_PI / pieceAngle(radiusMm)));
    return std::clamp(n, 8, kMostSegments);
}

ClipperLib::Path circle(double cx, double cy, double radius)
{
    const int n = circleSegments(radius);
    ClipperLib::Path path;
    path.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        path.push_back(toPoint(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    return path;
}

void appendArc(ClipperLib::Path& path, double cx, double cy, double startRadius, double endRadius,
               double start, double sweep)
{
    const double radius = std::max(startRadius, endRadius);
    const int n = std::clamp(int(std::ceil(std::fabs(sweep) / pieceAngle(radius))), 1, kMostSegments);
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const double a = start + sweep * t;
        const double r = startRadius + (endRadius - startRadius) * t;
        path.push_back(toPoint(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
}

ClipperLib::Paths translated(const ClipperLib::Paths& paths, ClipperLib::cInt dx, ClipperLib::cInt dy)
{
    ClipperLib::Paths moved = paths;
    for (ClipperLib::Path& path : moved)
        for (ClipperLib::IntPoint& p : path) {
            p.X += dx;
            p.Y += dy;
        }
    return moved;
}

std::vector<size_t> nearestFirstOrder(const std::vector<ClipperLib::IntPoint>& points)
{
    std::vector<size_t> order;
    order.reserve(points.size());
    std::vector<bool> visited(points.size(), false);
    ClipperLib::IntPoint at(0, 0);
    for (size_t step = 0; step < points.size(); ++step) {
        size_t best = 0;
        double bestDistance = -1;
        for (size_t i = 0; i < points.size(); ++i) {
            if (visited[i])
                continue;
            const double dx = double(points[i].X - at.X);
            const double dy = double(points[i].Y - at.Y);
            const double d = dx * dx + dy * dy;
            if (bestDistance < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        visited[best] = true;
        order.push_back(best);
        at = points[best];
    }
    return order;
}

Box boundingBox(const ClipperLib::Paths& paths)
{
    Box box;
    for (const ClipperLib::Path& path : paths)
        for (const ClipperLib::IntPoint& p : path) {
            if (box.isEmpty()) {
                box = {p.X, p.Y, p.X, p.Y};
                continue;
            }
            box.left = std::min(box.left, p.X);
            box.right = std::max(box.right, p.X);
            box.bottom = std::min(box.bottom, p.Y);
            box.top = std::max(box.top, p.Y);
        }
    return box;
}

} // namespace PcbStandin
