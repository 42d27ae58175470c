#include "vantrell/platform/pcb2gcode/BoardEdge.h"

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace PcbStandin {

namespace {

// Ends of lines closer than this (mm) meet; writers repeat the very same coordinates.
const double kMeetingDistance = 0.01;

struct Chain
{
    ClipperLib::Path points;
    bool closed = false;
};

bool meet(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b)
{
    const double limit = kMeetingDistance * kUnitsPerMm;
    return std::fabs(double(a.X - b.X)) <= limit && std::fabs(double(a.Y - b.Y)) <= limit;
}

// The ends of the open lines, found by place: cells as large as the meeting distance, each
// end looked for in its own cell and the eight around it.
class LineEnds
{
public:
    explicit LineEnds(const std::vector<ClipperLib::Path>& lines) : lines(lines)
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            cells[key(lines[i].front(), 0, 0)].push_back(i);
            cells[key(lines[i].back(), 0, 0)].push_back(i);
        }
    }

    // An unused line with an end at `at`; `reversed` when it is its last point.
    bool take(const ClipperLib::IntPoint& at, std::vector<bool>& used, size_t& line, bool& reversed) const
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const auto found = cells.find(key(at, dx, dy));
                if (found == cells.end())
                    continue;
                for (const size_t i : found->second) {
                    if (used[i])
                        continue;
                    if (meet(lines[i].front(), at) || meet(lines[i].back(), at)) {
                        used[i] = true;
                        line = i;
                        reversed = !meet(lines[i].front(), at);
                        return true;
                    }
                }
            }
        return false;
    }

private:
    static long long key(const ClipperLib::IntPoint& p, int dx, int dy)
    {
        const double cell = kMeetingDistance * kUnitsPerMm;
        const long long cx = (long long)(std::floor(double(p.X) / cell)) + dx;
        const long long cy = (long long)(std::floor(double(p.Y) / cell)) + dy;
        return cx * 4000003LL + cy;
    }

    const std::vector<ClipperLib::Path>& lines;
    std::unordered_map<long long, std::vector<size_t>> cells;
};

// The lines joined end to end: each chain follows the lines that meet at its last point until
// it comes back to its start or no line goes on, and then the same way from its first point.
std::vector<Chain> chainsOf(const std::vector<ClipperLib::Path>& lines)
{
    const LineEnds ends(lines);
    std::vector<bool> used(lines.size(), false);
    std::vector<Chain> chains;
    for (size_t first = 0; first < lines.size(); ++first) {
        if (used[first])
            continue;
        used[first] = true;
        Chain chain{lines[first], false};
        size_t next = 0;
        bool reversed = false;
        for (int side = 0; side < 2 && !chain.closed; ++side) {
            if (side == 1)
                std::reverse(chain.points.begin(), chain.points.end());
            while (!(chain.closed = chain.points.size() > 2 && meet(chain.points.front(), chain.points.back()))
                   && ends.take(chain.points.back(), used, next, reversed)) {
                const ClipperLib::Path& line = lines[next];
                if (reversed)
                    chain.points.insert(chain.points.end(), line.rbegin() + 1, line.rend());
                else
                    chain.points.insert(chain.points.end(), line.begin() + 1, line.end());
            }
        }
        if (chain.closed)
            chain.points.pop_back();
        chains.push_back(std::move(chain));
    }
    return chains;
}

QString pointText(const ClipperLib::IntPoint& p)
{
    return QString::number(toMm(p.X), 'f', 3) + QStringLiteral(", ") + QString::number(toMm(p.Y), 'f', 3);
}

// The longer side of the box around the points; 0 for none.
ClipperLib::cInt extent(const ClipperLib::Path& points)
{
    const Box box = boundingBox({points});
    return box.isEmpty() ? 0 : std::max(box.right - box.left, box.top - box.bottom);
}

// Whether `inner` lies inside `outer`: the first of its corners not on the outer's boundary is
// inside it. Loops do not cross, so one corner tells.
bool holds(const ClipperLib::Path& outer, const Box& outerBox, const ClipperLib::Path& inner, const Box& innerBox)
{
    if (innerBox.left < outerBox.left || innerBox.right > outerBox.right || innerBox.bottom < outerBox.bottom
        || innerBox.top > outerBox.top)
        return false;
    for (const ClipperLib::IntPoint& p : inner) {
        const int inside = ClipperLib::PointInPolygon(p, outer);
        if (inside >= 0)
            return inside == 1;
    }
    return false;
}

// Appends the loop after the loops it holds, each after those they hold (without recursion: the
// nesting is as deep as the file makes it).
void appendInCuttingOrder(size_t loop, const std::vector<std::vector<size_t>>& held, std::vector<size_t>& order)
{
    // Each loop with the number of its held loops already appended.
    std::vector<std::pair<size_t, size_t>> open{{loop, 0}};
    while (!open.empty()) {
        auto& [current, done] = open.back();
        if (done < held[current].size()) {
            const size_t inner = held[current][done++];
            open.push_back({inner, 0});
        } else {
            order.push_back(current);
            open.pop_back();
        }
    }
}

} // namespace

bool BoardEdge::find(const Artwork& artwork, std::vector<Loop>& loops, QString& error)
{
    const std::vector<Chain> chains = chainsOf(artwork.centreLines());
    std::vector<ClipperLib::Path> found;
    const auto consider = [&found](ClipperLib::Path loop) {
        if (loop.size() < 3 || ClipperLib::Area(loop) == 0)
            return;
        if (!ClipperLib::Orientation(loop))
            ClipperLib::ReversePath(loop);
        found.push_back(std::move(loop));
    };
    for (const Chain& chain : chains)
        if (chain.closed)
            consider(chain.points);
    for (const ClipperLib::Path& region : artwork.regionContours())
        consider(region);
    // Text and marks are smaller than the board; an open line larger than every loop is the
    // edge itself with a gap.
    ClipperLib::cInt largest = 0;
    for (const ClipperLib::Path& loop : found)
        largest = std::max(largest, extent(loop));
    for (const Chain& chain : chains)
        if (!chain.closed && extent(chain.points) > largest) {
            error = QStringLiteral("the board outline does not close: a line ends at ") + pointText(chain.points.front())
                + QStringLiteral(" mm and at ") + pointText(chain.points.back()) + QStringLiteral(" mm");
            return false;
        }
    if (found.empty()) {
        error = QStringLiteral("the outline layer draws no closed board edge");
        return false;
    }

    // Each loop's holder is the smallest loop around it; the largest loops find theirs first.
    const size_t n = found.size();
    std::vector<double> areas(n);
    std::vector<Box> boxes(n);
    std::vector<size_t> bySize(n);
    for (size_t i = 0; i < n; ++i) {
        areas[i] = ClipperLib::Area(found[i]);
        boxes[i] = boundingBox({found[i]});
        bySize[i] = i;
    }
    std::stable_sort(bySize.begin(), bySize.end(), [&areas](size_t a, size_t b) { return areas[a] > areas[b]; });
    std::vector<std::vector<size_t>> held(n);
    std::vector<bool> boardInside(n, true);
    std::vector<size_t> outermost;
    for (size_t k = 0; k < n; ++k) {
        const size_t loop = bySize[k];
        size_t holder = n;
        for (size_t j = k; j-- > 0;) {
            const size_t candidate = bySize[j];
            if (areas[candidate] > areas[loop] && holds(found[candidate], boxes[candidate], found[loop], boxes[loop])) {
                holder = candidate;
                break;
            }
        }
        if (holder == n) {
            outermost.push_back(loop);
        } else {
            held[holder].push_back(loop);
            boardInside[loop] = !boardInside[holder];
        }
    }
    // Side by side in the order drawn.
    std::sort(outermost.begin(), outermost.end());
    for (std::vector<size_t>& inner : held)
        std::sort(inner.begin(), inner.end());
    std::vector<size_t> order;
    for (const size_t loop : outermost)
        appendInCuttingOrder(loop, held, order);
    loops.clear();
    for (const size_t loop : order)
        loops.push_back({found[loop], boardInside[loop]});
    return true;
}

} // namespace PcbStandin
