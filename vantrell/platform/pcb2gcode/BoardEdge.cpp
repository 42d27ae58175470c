#include "vantrell/platform/pcb2gcode/BoardEdge.h"

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"
#include "vantrell/platform/pcb2gcode/PlaceText.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace PcbStandin {

namespace {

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

// The longer side of the box around the points; 0 for none.
ClipperLib::cInt extent(const ClipperLib::Path& points)
{
    const Box box = boundingBox({points});
    return box.isEmpty() ? 0 : std::max(box.right - box.left, box.top - box.bottom);
}

// Half the meeting distance: lines drawn this wide on each side touch where they meet.
const double kHalfMeeting = kMeetingDistance / 2 * kUnitsPerMm;
// A corner as sharp as a thousandth of a radian still comes back whole (in strokes' widths).
const double kMostMitre = 2000;

// The length round a closed path.
double perimeter(const ClipperLib::Path& path)
{
    double length = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const ClipperLib::IntPoint& a = path[i];
        const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
        length += std::hypot(double(b.X - a.X), double(b.Y - a.Y));
    }
    return length;
}

// An area wider on average than the meeting distance: more than a sliver along lines drawn
// nearly on top of each other.
bool substantial(const ClipperLib::Path& path)
{
    return std::fabs(ClipperLib::Area(path)) > kMeetingDistance * kUnitsPerMm * perimeter(path);
}

// The lines drawn as strokes the meeting distance wide, joined: lines that cross, or come
// within the meeting distance of each other, touch. `end`: open lines or closed loops.
void strokesOf(const std::vector<ClipperLib::Path>& lines, ClipperLib::EndType end, ClipperLib::PolyTree& strokes)
{
    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = kHalfMeeting / 4;
    for (const ClipperLib::Path& line : lines)
        offset.AddPath(line, ClipperLib::jtRound, end);
    offset.Execute(strokes, kHalfMeeting);
}

// One group of open lines that touch, drawn as strokes: its outer contour and the areas it
// encloses (where a line crosses itself or another, or ends on another), each as a loop along
// the lines' middle (a hole of the strokes, widened back by half a stroke).
struct LineGroup
{
    ClipperLib::Path outline;
    Box box;
    std::vector<ClipperLib::Path> enclosed;
};

std::vector<LineGroup> groupsOf(const ClipperLib::PolyTree& strokes)
{
    std::vector<LineGroup> groups;
    for (const ClipperLib::PolyNode* node = strokes.GetFirst(); node; node = node->GetNext()) {
        if (node->IsHole())
            continue;
        LineGroup group{node->Contour, boundingBox({node->Contour}), {}};
        for (const ClipperLib::PolyNode* hole : node->Childs) {
            ClipperLib::Path inside = hole->Contour;
            ClipperLib::ReversePath(inside);
            // Mitred, so that its corners come back as sharp as drawn.
            ClipperLib::ClipperOffset back(kMostMitre);
            back.AddPath(inside, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
            ClipperLib::Paths widened;
            back.Execute(widened, kHalfMeeting);
            for (ClipperLib::Path& area : widened)
                if (ClipperLib::Orientation(area) && substantial(area))
                    group.enclosed.push_back(std::move(area));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// The area moved out by `by` units (in where negative), round at its corners.
ClipperLib::Paths offsetOf(const ClipperLib::Path& area, double by)
{
    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = kChordTolerance * kUnitsPerMm;
    offset.AddPath(area, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths moved;
    offset.Execute(moved, by);
    return moved;
}

// Whether one of the areas is large enough to be an edge: the cutter of this radius (units) fits
// in it, and the cutter's path round it, as round a board of its own, holds the tabs. Whatever
// the cutter, the inside of a letter is too small to hold a board's tabs.
bool largeEnoughForAnEdge(const std::vector<ClipperLib::Path>& areas, double radius, const Tabs& tabs)
{
    for (const ClipperLib::Path& area : areas) {
        if (offsetOf(area, -radius).empty())
            continue;
        for (const ClipperLib::Path& round : offsetOf(area, radius))
            if (ClipperLib::Orientation(round) && tabs.fitOn(perimeter(round) / kUnitsPerMm))
                return true;
    }
    return false;
}

// Whether the line comes within a stroke of one of the areas.
bool touches(const ClipperLib::Path& line, const std::vector<ClipperLib::Path>& areas)
{
    if (areas.empty())
        return false;
    ClipperLib::ClipperOffset widening;
    widening.ArcTolerance = kHalfMeeting / 4;
    widening.AddPaths(areas, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths near;
    widening.Execute(near, 2 * kHalfMeeting);
    ClipperLib::Clipper clipper;
    clipper.AddPath(line, ClipperLib::ptSubject, false);
    clipper.AddPaths(near, ClipperLib::ptClip, true);
    ClipperLib::PolyTree inside;
    clipper.Execute(ClipperLib::ctIntersection, inside, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return inside.Total() > 0;
}

// A loop that does not cross itself, of positive orientation.
struct Lobe
{
    ClipperLib::Path path;
    Box box;
    double area = 0;
    // The area of a strip as wide as the meeting distance along the edge: lobes that differ by
    // less are the same.
    double slack = 0;
};

// The loops split where they cross themselves: each lobe a loop of its own. A figure eight's two
// lobes run round in opposite senses; the non-zero rule keeps both, and a stretch the line runs
// round twice stays one lobe.
std::vector<Lobe> lobesOf(const std::vector<ClipperLib::Path>& loops)
{
    const double meeting = kMeetingDistance * kUnitsPerMm;
    std::vector<Lobe> lobes;
    for (const ClipperLib::Path& loop : loops) {
        ClipperLib::Paths parts;
        ClipperLib::SimplifyPolygon(loop, parts, ClipperLib::pftNonZero);
        for (ClipperLib::Path& part : parts) {
            if (!ClipperLib::Orientation(part))
                ClipperLib::ReversePath(part);
            Lobe lobe;
            lobe.area = ClipperLib::Area(part);
            lobe.slack = meeting * perimeter(part);
            if (lobe.area <= meeting * meeting)
                continue;
            lobe.box = boundingBox({part});
            lobe.path = std::move(part);
            lobes.push_back(std::move(lobe));
        }
    }
    return lobes;
}

// A point where the edges of two overlapping lobes cross: a corner of what they share that is a
// corner of neither.
ClipperLib::IntPoint crossingOf(const ClipperLib::Path& a, const ClipperLib::Path& b)
{
    const ClipperLib::Paths shared = clipped(ClipperLib::ctIntersection, {a}, {b});
    for (const ClipperLib::Path& path : shared)
        for (const ClipperLib::IntPoint& p : path)
            if (std::find(a.begin(), a.end(), p) == a.end() && std::find(b.begin(), b.end(), p) == b.end())
                return p;
    return shared.empty() || shared.front().empty() ? a.front() : shared.front().front();
}

// Whether the lobe lies within the others, so that it adds nothing to their union and its edge
// is neither a board's nor a cut-out's: a corner outside all of them tells it does not; else
// what is left of it once they are taken away.
bool swallowed(const Lobe& lobe, const std::vector<const Lobe*>& others)
{
    for (const ClipperLib::IntPoint& p : lobe.path) {
        const bool covered = std::any_of(others.begin(), others.end(), [&p](const Lobe* other) {
            return p.X >= other->box.left && p.X <= other->box.right && p.Y >= other->box.bottom && p.Y <= other->box.top
                && ClipperLib::PointInPolygon(p, other->path) != 0;
        });
        if (!covered)
            return false;
    }
    ClipperLib::Paths rest;
    for (const Lobe* other : others)
        rest.push_back(other->path);
    return areaOf(clipped(ClipperLib::ctDifference, {lobe.path}, rest)) <= lobe.slack;
}

// The root of a lobe's group of overlapping lobes.
size_t rootOf(std::vector<size_t>& parent, size_t i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

bool overlap(const Box& a, const Box& b)
{
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Whether the open lines close off an area together with the edges of the lobes (a line from an
// edge into a board and back to it, a line across a board or a cut-out, a line from a board's
// edge round an area outside and back): then they part one of the areas between the edges in
// two or more. What a group of lines encloses by itself is an edge already or lettering: it
// counts as covered by the group. `place`: the smallest part.
bool closedOff(const std::vector<Lobe>& lobes, const std::vector<LineGroup>& lines, Box& place)
{
    std::vector<ClipperLib::Path> edges;
    for (const Lobe& lobe : lobes)
        edges.push_back(lobe.path);
    ClipperLib::PolyTree edgeStrokes;
    strokesOf(edges, ClipperLib::etClosedLine, edgeStrokes);
    // The areas between the edges: inside each hole of their strokes, less the strokes within it;
    // and round them all, within a frame a millimetre out from everything.
    std::vector<ClipperLib::Paths> areas;
    for (const ClipperLib::PolyNode* node = edgeStrokes.GetFirst(); node; node = node->GetNext()) {
        if (!node->IsHole())
            continue;
        ClipperLib::Paths area{node->Contour};
        for (const ClipperLib::PolyNode* inner : node->Childs)
            area.push_back(inner->Contour);
        for (ClipperLib::Path& path : area)
            ClipperLib::ReversePath(path);
        areas.push_back(std::move(area));
    }
    ClipperLib::Paths everything = edges;
    for (const LineGroup& group : lines)
        everything.push_back(group.outline);
    const Box all = boundingBox(everything);
    const ClipperLib::cInt margin = toUnits(1);
    ClipperLib::Paths outside{{{all.left - margin, all.bottom - margin},
                               {all.right + margin, all.bottom - margin},
                               {all.right + margin, all.top + margin},
                               {all.left - margin, all.top + margin}}};
    for (const ClipperLib::PolyNode* outer : edgeStrokes.Childs) {
        ClipperLib::Path path = outer->Contour;
        ClipperLib::ReversePath(path);
        outside.push_back(std::move(path));
    }
    areas.push_back(std::move(outside));

    for (const ClipperLib::Paths& area : areas) {
        const Box box = boundingBox({area.front()});
        ClipperLib::Paths crossing;
        for (const LineGroup& group : lines)
            if (overlap(group.box, box))
                crossing.push_back(group.outline);
        if (crossing.empty())
            continue;
        ClipperLib::Clipper clipper;
        clipper.AddPaths(area, ClipperLib::ptSubject, true);
        clipper.AddPaths(crossing, ClipperLib::ptClip, true);
        ClipperLib::PolyTree parts;
        clipper.Execute(ClipperLib::ctDifference, parts, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        int count = 0;
        double smallest = 0;
        for (const ClipperLib::PolyNode* node = parts.GetFirst(); node; node = node->GetNext()) {
            if (node->IsHole() || !substantial(node->Contour))
                continue;
            const double size = ClipperLib::Area(node->Contour);
            if (count++ == 0 || size < smallest) {
                smallest = size;
                // As drawn: the lines' middle, half a stroke out.
                const Box part = boundingBox({node->Contour});
                const auto half = ClipperLib::cInt(kHalfMeeting);
                place = {part.left - half, part.bottom - half, part.right + half, part.top + half};
            }
        }
        if (count > 1)
            return true;
    }
    return false;
}

} // namespace

bool BoardEdge::find(const Artwork& artwork, double cutterDiameter, const Tabs& tabs, ClipperLib::Paths& board, QString& error)
{
    const std::vector<Chain> chains = chainsOf(artwork.centreLines());
    std::vector<ClipperLib::Path> loops;
    std::vector<ClipperLib::Path> open;
    for (const Chain& chain : chains) {
        if (chain.closed && chain.points.size() >= 3)
            loops.push_back(chain.points);
        else if (!chain.closed)
            open.push_back(chain.points);
    }
    for (const ClipperLib::Path& region : artwork.regionContours())
        loops.push_back(region);
    // What a group of touching open lines encloses among itself is an edge as a closed line is,
    // unless none of it is large enough for one: then it is lettering (the inside of an "e" or
    // "a"), left uncut wherever it lies, in a board or beside it.
    ClipperLib::PolyTree openStrokes;
    strokesOf(open, ClipperLib::etOpenRound, openStrokes);
    const std::vector<LineGroup> lineGroups = groupsOf(openStrokes);
    std::vector<ClipperLib::Path> enclosed;
    for (const LineGroup& group : lineGroups)
        if (largeEnoughForAnEdge(group.enclosed, cutterDiameter / 2 * kUnitsPerMm, tabs))
            enclosed.insert(enclosed.end(), group.enclosed.begin(), group.enclosed.end());
    loops.insert(loops.end(), enclosed.begin(), enclosed.end());
    const std::vector<Lobe> lobes = lobesOf(loops);
    // An open line that closes off an area only with the edges (it ends on one, or crosses one
    // twice) leaves it open which side is board.
    Box place;
    if (!lineGroups.empty() && !lobes.empty() && closedOff(lobes, lineGroups, place)) {
        error = QCoreApplication::translate("PcbStandin",
                                            "a line closes off the area %1 only together with another edge: whether it is "
                                            "board cannot be told")
                    .arg(boxText(place));
        return false;
    }
    // Text and marks are smaller than the board and enclose nothing; an open line larger than
    // every loop, that encloses nothing either, is the edge itself with a gap.
    ClipperLib::cInt largest = 0;
    for (const Lobe& lobe : lobes)
        largest = std::max(largest, extent(lobe.path));
    for (const ClipperLib::Path& line : open)
        if (extent(line) > largest && !touches(line, enclosed)) {
            error = QCoreApplication::translate("PcbStandin", "the board outline does not close: a line ends at %1 mm and at %2 mm")
                        .arg(pointText(line.front()), pointText(line.back()));
            return false;
        }
    if (lobes.empty()) {
        error = QCoreApplication::translate("PcbStandin", "the outline layer draws no closed board edge");
        return false;
    }

    // How each two lobes whose boxes overlap lie: apart or touching, one within the other, the
    // same edge drawn twice (the later one is left out), or overlapping.
    const size_t n = lobes.size();
    std::vector<Box> boxes(n);
    for (size_t i = 0; i < n; ++i)
        boxes[i] = lobes[i].box;
    std::vector<bool> repeated(n, false);
    std::vector<std::pair<size_t, size_t>> overlapping;
    forEachOverlappingPair(boxes, [&](size_t i, size_t j) {
        const Lobe& a = lobes[i];
        const Lobe& b = lobes[j];
        const double shared = areaOf(clipped(ClipperLib::ctIntersection, {a.path}, {b.path}));
        const double slack = std::min(a.slack, b.slack);
        if (shared <= slack)
            return true;
        const bool aWithinB = a.area - shared <= slack;
        const bool bWithinA = b.area - shared <= slack;
        if (aWithinB && bWithinA)
            repeated[std::max(i, j)] = true;
        else if (!aWithinB && !bWithinA)
            overlapping.push_back({i, j});
        return true;
    });
    // Overlapping lobes enclose one area together.
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; ++i)
        parent[i] = i;
    for (const auto& [a, b] : overlapping)
        if (!repeated[a] && !repeated[b])
            parent[rootOf(parent, a)] = rootOf(parent, b);
    std::vector<std::vector<size_t>> groups(n);
    for (size_t i = 0; i < n; ++i)
        if (!repeated[i])
            groups[rootOf(parent, i)].push_back(i);

    ClipperLib::Paths edges;
    for (const std::vector<size_t>& group : groups) {
        if (group.size() == 1)
            edges.push_back(lobes[group.front()].path);
        if (group.size() < 2)
            continue;
        ClipperLib::Paths members;
        for (const size_t i : group) {
            std::vector<const Lobe*> others;
            for (const size_t j : group)
                if (j != i)
                    others.push_back(&lobes[j]);
            if (swallowed(lobes[i], others)) {
                const auto pair = std::find_if(overlapping.begin(), overlapping.end(), [i, &repeated](const auto& p) {
                    return (p.first == i || p.second == i) && !repeated[p.first] && !repeated[p.second];
                });
                const size_t other = pair->first == i ? pair->second : pair->first;
                error = QCoreApplication::translate("PcbStandin",
                                                    "the edges that cross at %1 mm do not tell which side of them is board")
                            .arg(pointText(crossingOf(lobes[i].path, lobes[other].path)));
                return false;
            }
            members.push_back(lobes[i].path);
        }
        const ClipperLib::Paths united = clipped(ClipperLib::ctUnion, members, {});
        edges.insert(edges.end(), united.begin(), united.end());
    }
    // The edges no longer cross: board lies inside an odd number of them.
    ClipperLib::Clipper clipper;
    clipper.AddPaths(edges, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, board, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return true;
}

} // namespace PcbStandin
