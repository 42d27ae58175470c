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

// Pieces for a sweep, bounded before the count becomes an int: a size from a file that is not a
// number, or so large that the pieces outnumber an int, takes the most pieces.
int pieceCount(double sweep, double radiusMm, int fewest)
{
    const double n = std::ceil(sweep / pieceAngle(radiusMm));
    if (!(n < kMostSegments))
        return kMostSegments;
    return std::max(int(n), fewest);
}

} // namespace

int circleSegments(double radiusMm)
{
    return pieceCount(2 * M_PI, radiusMm, 8);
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
    const int n = pieceCount(std::fabs(sweep), radius, 1);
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

namespace {

// The points in a k-d tree kept in one array: each range [begin, end) has its middle point as
// node, split by X at even depths and by Y at odd ones; `alive` counts the points of each range
// not yet taken, so that a search skips what is used up.
class NearestSearch
{
public:
    explicit NearestSearch(const std::vector<ClipperLib::IntPoint>& points)
        : points(points), tree(points.size()), alive(points.size()), taken(points.size(), false)
    {
        for (size_t i = 0; i < tree.size(); ++i)
            tree[i] = i;
        build(0, tree.size(), 0);
    }

    // The nearest point not yet taken (the first in the file among equally near ones); taken.
    size_t takeNearest(const ClipperLib::IntPoint& at)
    {
        best = 0;
        bestDistance = -1;
        search(at, 0, tree.size(), 0);
        take(0, tree.size(), best);
        return tree[best];
    }

private:
    static size_t middle(size_t begin, size_t end) { return begin + (end - begin) / 2; }
    static ClipperLib::cInt coordinate(const ClipperLib::IntPoint& p, int depth) { return depth % 2 == 0 ? p.X : p.Y; }

    void build(size_t begin, size_t end, int depth)
    {
        if (begin >= end)
            return;
        const size_t m = middle(begin, end);
        std::nth_element(tree.begin() + long(begin), tree.begin() + long(m), tree.begin() + long(end), [&](size_t a, size_t b) {
            return coordinate(points[a], depth) < coordinate(points[b], depth);
        });
        alive[m] = end - begin;
        build(begin, m, depth + 1);
        build(m + 1, end, depth + 1);
    }

    void search(const ClipperLib::IntPoint& at, size_t begin, size_t end, int depth)
    {
        if (begin >= end || alive[middle(begin, end)] == 0)
            return;
        const size_t m = middle(begin, end);
        const ClipperLib::IntPoint& p = points[tree[m]];
        if (!taken[m]) {
            const double dx = double(p.X - at.X);
            const double dy = double(p.Y - at.Y);
            const double d = dx * dx + dy * dy;
            if (bestDistance < 0 || d < bestDistance || (d == bestDistance && tree[m] < tree[best])) {
                bestDistance = d;
                best = m;
            }
        }
        const double side = double(coordinate(at, depth) - coordinate(p, depth));
        const bool nearIsLow = side < 0;
        search(at, nearIsLow ? begin : m + 1, nearIsLow ? m : end, depth + 1);
        // The far side only when it may hold one as near (equally near counts, for the order).
        if (bestDistance < 0 || side * side <= bestDistance)
            search(at, nearIsLow ? m + 1 : begin, nearIsLow ? end : m, depth + 1);
    }

    void take(size_t begin, size_t end, size_t position)
    {
        const size_t m = middle(begin, end);
        --alive[m];
        if (position == m)
            taken[m] = true;
        else if (position < m)
            take(begin, m, position);
        else
            take(m + 1, end, position);
    }

    const std::vector<ClipperLib::IntPoint>& points;
    std::vector<size_t> tree;   // indices into points
    std::vector<size_t> alive;  // per node: points of its range not yet taken
    std::vector<bool> taken;    // per node
    size_t best = 0;
    double bestDistance = -1;
};

} // namespace

std::vector<size_t> nearestFirstOrder(const std::vector<ClipperLib::IntPoint>& points)
{
    NearestSearch search(points);
    std::vector<size_t> order;
    order.reserve(points.size());
    ClipperLib::IntPoint at(0, 0);
    for (size_t step = 0; step < points.size(); ++step) {
        order.push_back(search.takeNearest(at));
        at = points[order.back()];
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

void forEachOverlappingPair(const std::vector<Box>& boxes, const std::function<bool(size_t, size_t)>& visit)
{
    std::vector<size_t> byLeft(boxes.size());
    for (size_t i = 0; i < byLeft.size(); ++i)
        byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(), [&boxes](size_t a, size_t b) { return boxes[a].left < boxes[b].left; });
    for (size_t k = 0; k < byLeft.size(); ++k) {
        const Box& a = boxes[byLeft[k]];
        for (size_t m = k + 1; m < byLeft.size() && boxes[byLeft[m]].left < a.right; ++m) {
            const Box& b = boxes[byLeft[m]];
            if (b.bottom < a.top && a.bottom < b.top && !visit(byLeft[k], byLeft[m]))
                return;
        }
    }
}

ClipperLib::Paths clipped(ClipperLib::ClipType type, const ClipperLib::Paths& subject, const ClipperLib::Paths& clip)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

double areaOf(const ClipperLib::Paths& paths)
{
    double area = 0;
    for (const ClipperLib::Path& path : paths)
        area += ClipperLib::Area(path);
    return area;
}

} // namespace PcbStandin
