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
    // The points sorted into a grid of cells holding about two each; each search looks at rings
    // of cells around the last point until no nearer point can lie farther out.
    std::vector<size_t> order;
    if (points.empty())
        return order;
    ClipperLib::Path all(points.begin(), points.end());
    const Box box = boundingBox({all});
    const double width = double(box.right - box.left) + 1;
    const double height = double(box.top - box.bottom) + 1;
    const double cell = std::max(1.0, std::sqrt(width * height / double(points.size()) * 2));
    const long columns = std::max(1L, long(std::ceil(width / cell)));
    const long rows = std::max(1L, long(std::ceil(height / cell)));
    const auto column = [&](ClipperLib::cInt x) { return std::clamp(long(double(x - box.left) / cell), 0L, columns - 1); };
    const auto row = [&](ClipperLib::cInt y) { return std::clamp(long(double(y - box.bottom) / cell), 0L, rows - 1); };
    std::vector<std::vector<size_t>> cells(size_t(columns * rows));
    for (size_t i = 0; i < points.size(); ++i)
        cells[size_t(row(points[i].Y) * columns + column(points[i].X))].push_back(i);

    order.reserve(points.size());
    ClipperLib::IntPoint at(0, 0);
    for (size_t step = 0; step < points.size(); ++step) {
        const long c0 = column(at.X);
        const long r0 = row(at.Y);
        double bestDistance = -1;
        std::vector<size_t>* bestCell = nullptr;
        size_t bestSlot = 0;
        const long farthest = std::max({c0, columns - 1 - c0, r0, rows - 1 - r0});
        for (long ring = 0; ring <= farthest; ++ring) {
            for (long r = r0 - ring; r <= r0 + ring; ++r) {
                if (r < 0 || r >= rows)
                    continue;
                // Only the ring's border: its top and bottom rows whole, the others at both ends.
                const long stride = (r == r0 - ring || r == r0 + ring) ? 1 : std::max(1L, 2 * ring);
                for (long c = c0 - ring; c <= c0 + ring; c += stride) {
                    if (c < 0 || c >= columns)
                        continue;
                    std::vector<size_t>& here = cells[size_t(r * columns + c)];
                    for (size_t slot = 0; slot < here.size(); ++slot) {
                        const ClipperLib::IntPoint& p = points[here[slot]];
                        const double dx = double(p.X - at.X);
                        const double dy = double(p.Y - at.Y);
                        const double d = dx * dx + dy * dy;
                        // Ties go to the point that comes first in the file.
                        if (bestDistance < 0 || d < bestDistance || (d == bestDistance && here[slot] < (*bestCell)[bestSlot])) {
                            bestDistance = d;
                            bestCell = &here;
                            bestSlot = slot;
                        }
                    }
                }
            }
            // Every cell of the next ring lies at least `ring` cells away.
            if (bestDistance >= 0 && bestDistance < (double(ring) * cell) * (double(ring) * cell))
                break;
        }
        const size_t best = (*bestCell)[bestSlot];
        (*bestCell)[bestSlot] = bestCell->back();
        bestCell->pop_back();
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
