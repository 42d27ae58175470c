#include "vantrell/platform/pcb2gcode/BoardCuts.h"

#include "vantrell/platform/pcb2gcode/PlaceText.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace PcbStandin {

namespace {

// A gap narrower than the cutter by no more than this (mm) still takes it, as one exactly as wide
// does: the paths run half of it (and a unit) nearer the board than the cutter's radius, far
// below what a machine holds. The one rule for a gap between two pieces of board, a notch, a
// slot and a cut-out.
const double kFitTolerance = 0.001;
// Two sides of the board within this many degrees of opposite face each other (a notch or slot
// drawn a little out of parallel); an inside corner sharper than this is taken as such a slit.
const double kFacingDegrees = 10;
// What the cutter leaves narrower than this (mm) is the polygon library's rounding, and a side of
// an uncut part this near the board's edge lies on it.
const double kRounding = 0.0001;
// A side shorter than this (mm) tells no direction: a crumb of the rounding.
const double kShortestSide = 0.01;
// The polygon library rounds a corner in whole steps of the angle its arc tolerance gives and
// ends with what is left, up to half a step more: a chord 1.5 steps long, 2.25 times as far
// from the arc as asked. Asked for these shares of the chord tolerance, the joining of touching
// pieces and the paths round them together stay within it (2.25 x (0.04 + 0.4) < 1).
const double kJoiningArcTolerance = kChordTolerance / 25 * kUnitsPerMm;
const double kPathArcTolerance = kChordTolerance * 0.4 * kUnitsPerMm;

// How far the paths run from the board joined by `touch` units (units): half the narrowest gap
// the cutter takes (its diameter less kFitTolerance) and one unit less, so that between the
// paths on the two sides of a gap exactly that wide two units stay open. Both tests of a gap go
// by it: paths round two pieces of board that overlap, and paths that close over a notch, a slot
// or a narrow end of a cut-out of any shape (or leave a cut-out no path, or parts of it apart).
// Without the unit the polygon library would join the paths in a notch where they only touch,
// while paths round two pieces that only touch show no overlap: one width cut or refused by shape.
double pathOffset(double cutterDiameter, ClipperLib::cInt touch)
{
    return std::max(0.0, (cutterDiameter - kFitTolerance) / 2 * kUnitsPerMm - double(touch) - 1);
}

// The nodes in the order to visit side by side: nearest first from the origin, by the lower
// left corner of each one's box.
ClipperLib::PolyNodes nearestFirst(const ClipperLib::PolyNodes& nodes)
{
    std::vector<ClipperLib::IntPoint> corners;
    for (const ClipperLib::PolyNode* node : nodes) {
        const Box box = boundingBox({node->Contour});
        corners.push_back({box.left, box.bottom});
    }
    ClipperLib::PolyNodes ordered;
    for (const size_t i : nearestFirstOrder(corners))
        ordered.push_back(nodes[i]);
    return ordered;
}

// A box of the joined board, `by` units out from the edge drawn: moved back.
Box drawnBox(const Box& box, ClipperLib::cInt by)
{
    return {box.left + by, box.bottom + by, box.right - by, box.top - by};
}

// A side of an uncut part that lies on the board's edge, with the direction into the part.
struct Side
{
    ClipperLib::IntPoint from;
    ClipperLib::IntPoint to;
    double normalX;
    double normalY;
};

double distanceToSegment(const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b)
{
    const double dx = double(b.X - a.X);
    const double dy = double(b.Y - a.Y);
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp((double(p.X - a.X) * dx + double(p.Y - a.Y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(double(p.X - a.X) - t * dx, double(p.Y - a.Y) - t * dy);
}

// Whether the two sides face each other: opposite within kFacingDegrees, each in front of the
// other, side by side over some length.
bool facing(const Side& a, const Side& b)
{
    // To a thousandth of a degree, the rounding of drawn coordinates: a V drawn at 10° is a slit.
    if (a.normalX * b.normalX + a.normalY * b.normalY > -std::cos((kFacingDegrees + 0.001) * M_PI / 180))
        return false;
    const double ax = double(a.from.X + a.to.X) / 2;
    const double ay = double(a.from.Y + a.to.Y) / 2;
    const double bx = double(b.from.X + b.to.X) / 2;
    const double by = double(b.from.Y + b.to.Y) / 2;
    if ((bx - ax) * a.normalX + (by - ay) * a.normalY <= 0 || (ax - bx) * b.normalX + (ay - by) * b.normalY <= 0)
        return false;
    // Along a: from its start, where b's ends lie.
    const double tx = a.normalY;
    const double ty = -a.normalX;
    const double length = double(a.to.X - a.from.X) * tx + double(a.to.Y - a.from.Y) * ty;
    const double s1 = double(b.from.X - a.from.X) * tx + double(b.from.Y - a.from.Y) * ty;
    const double s2 = double(b.to.X - a.from.X) * tx + double(b.to.Y - a.from.Y) * ty;
    return std::max(s1, s2) > 0 && std::min(s1, s2) < length;
}

// Where the cutter, kept `rest` units out from a piece of board (`contours`: its own and its
// cut-outs') by the paths round it (`reach`: the piece widened by `rest`), leaves a part of the
// area outside the piece uncut between two sides of the board that face each other: a notch, a
// slot between two arms, a narrow end of a cut-out. What it leaves in an inside corner is no such
// gap: the cutter goes into the corner as far as it reaches. False when it leaves no gap; else
// the box of the first part left uncut across one.
bool narrowGap(const ClipperLib::Paths& contours, const ClipperLib::Paths& reach, double rest, Box& gap)
{
    ClipperLib::ClipperOffset closing;
    closing.ArcTolerance = kPathArcTolerance;
    closing.AddPaths(reach, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths closed;
    // Moved back a chord tolerance further than out: what the chords of the round paths leave,
    // as at the end of a path down a slit that runs along no axis, where the arc's steps miss
    // the point that touches the slit's end, counts as cut.
    closing.Execute(closed, -(rest + kChordTolerance * kUnitsPerMm));
    const double onEdge = kRounding * kUnitsPerMm;
    const ClipperLib::Paths uncut = clipped(ClipperLib::ctDifference, closed, contours);
    std::vector<std::pair<ClipperLib::IntPoint, ClipperLib::IntPoint>> edges;
    const ClipperLib::cInt near = ClipperLib::cInt(std::ceil(onEdge));
    const ClipperLib::cInt shortest = toUnits(kShortestSide);
    for (const ClipperLib::Path& part : uncut) {
        const Box box = boundingBox({part});
        if (box.right - box.left < shortest && box.top - box.bottom < shortest)
            continue;
        if (edges.empty())
            for (const ClipperLib::Path& contour : contours)
                for (size_t i = 0; i < contour.size(); ++i)
                    edges.emplace_back(contour[i], contour[(i + 1) % contour.size()]);
        std::vector<const std::pair<ClipperLib::IntPoint, ClipperLib::IntPoint>*> beside;
        for (const auto& edge : edges)
            if (std::max(edge.first.X, edge.second.X) >= box.left - near && std::min(edge.first.X, edge.second.X) <= box.right + near
                && std::max(edge.first.Y, edge.second.Y) >= box.bottom - near && std::min(edge.first.Y, edge.second.Y) <= box.top + near)
                beside.push_back(&edge);
        std::vector<Side> sides;
        for (size_t i = 0; i < part.size(); ++i) {
            const ClipperLib::IntPoint& from = part[i];
            const ClipperLib::IntPoint& to = part[(i + 1) % part.size()];
            const double length = std::hypot(double(to.X - from.X), double(to.Y - from.Y));
            if (length < double(shortest))
                continue;
            const auto board = std::find_if(beside.begin(), beside.end(), [&](const auto* edge) {
                return distanceToSegment(from, edge->first, edge->second) <= onEdge && distanceToSegment(to, edge->first, edge->second) <= onEdge;
            });
            if (board == beside.end())
                continue;
            // The part lies to the left of its sides. A side runs as the board's edge it lies on:
            // its own ends, where the cutter's reach crosses the edge, are rounded.
            double dx = double((*board)->second.X - (*board)->first.X);
            double dy = double((*board)->second.Y - (*board)->first.Y);
            if (dx * double(to.X - from.X) + dy * double(to.Y - from.Y) < 0) {
                dx = -dx;
                dy = -dy;
            }
            const double along = std::hypot(dx, dy);
            sides.push_back({from, to, -dy / along, dx / along});
        }
        for (size_t i = 0; i < sides.size(); ++i)
            for (size_t j = i + 1; j < sides.size(); ++j)
                if (facing(sides[i], sides[j])) {
                    gap = box;
                    return true;
                }
    }
    return false;
}

} // namespace

bool BoardCuts::plan(const ClipperLib::Paths& board, double cutterDiameter, std::vector<Cut>& cuts, QString& error)
{
    // Grown by half the meeting distance, pieces that touch become one, and a cut-out that
    // touches another or the outer edge stays one of its own.
    const ClipperLib::cInt touch = toUnits(kMeetingDistance / 2);
    ClipperLib::ClipperOffset joining;
    joining.ArcTolerance = kJoiningArcTolerance;
    joining.AddPaths(board, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::PolyTree pieces;
    joining.Execute(pieces, double(touch));
    const double rest = pathOffset(cutterDiameter, touch);

    // Each piece with its cut-outs, widened by the rest of the cutter's radius: where the
    // cutter's centre may go round it. The path round it is its outer edge, the path in each
    // cut-out the hole left inside that cut-out; a cut-out that leaves no hole, or parts of it
    // apart, is narrower than the cutter somewhere.
    std::unordered_map<const ClipperLib::PolyNode*, Cut> cutOf;
    std::vector<ClipperLib::Paths> reaches;
    std::vector<Box> reachBoxes;
    std::vector<ClipperLib::Paths> pieceContours;
    ClipperLib::PolyNodes open = pieces.Childs;
    while (!open.empty()) {
        const ClipperLib::PolyNode* piece = open.back();
        open.pop_back();
        ClipperLib::Paths contours{piece->Contour};
        for (const ClipperLib::PolyNode* cutOut : piece->Childs) {
            contours.push_back(cutOut->Contour);
            open.insert(open.end(), cutOut->Childs.begin(), cutOut->Childs.end());
        }
        ClipperLib::ClipperOffset widening;
        widening.ArcTolerance = kPathArcTolerance;
        widening.AddPaths(contours, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths reach;
        widening.Execute(reach, rest);
        Cut around{{}, true, drawnBox(boundingBox({piece->Contour}), touch)};
        for (const ClipperLib::Path& path : reach)
            if (ClipperLib::Orientation(path) && (around.path.empty() || ClipperLib::Area(path) > ClipperLib::Area(around.path)))
                around.path = path;
        cutOf[piece] = around;
        for (const ClipperLib::PolyNode* cutOut : piece->Childs) {
            std::vector<const ClipperLib::Path*> holes;
            for (const ClipperLib::Path& path : reach)
                if (!ClipperLib::Orientation(path) && ClipperLib::PointInPolygon(path.front(), cutOut->Contour) != 0)
                    holes.push_back(&path);
            const Box edge = drawnBox(boundingBox({cutOut->Contour}), -touch);
            if (holes.size() != 1) {
                error = QCoreApplication::translate("PcbStandin", "the cutter does not fit in the cut-out %1").arg(boxText(edge));
                return false;
            }
            Cut inside{*holes.front(), false, edge};
            ClipperLib::ReversePath(inside.path);
            cutOf[cutOut] = inside;
        }
        reachBoxes.push_back(boundingBox(reach));
        reaches.push_back(std::move(reach));
        pieceContours.push_back(std::move(contours));
    }

    // Pieces apart whose reaches overlap are closer than the cutter is wide.
    forEachOverlappingPair(reachBoxes, [&](size_t a, size_t b) {
        const ClipperLib::Paths shared = clipped(ClipperLib::ctIntersection, reaches[a], reaches[b]);
        if (areaOf(shared) <= 0)
            return true;
        error = QCoreApplication::translate("PcbStandin", "edges come closer than the cutter's width %1").arg(boxText(boundingBox(shared)));
        return false;
    });
    if (!error.isEmpty())
        return false;
    for (size_t i = 0; i < reaches.size(); ++i) {
        Box gap;
        if (narrowGap(pieceContours[i], reaches[i], rest, gap)) {
            error = QCoreApplication::translate("PcbStandin", "the cutter does not fit into the narrow gap %1: it would stay uncut")
                        .arg(boxText(drawnBox(gap, -touch)));
            return false;
        }
    }

    // Each piece after its cut-outs, each cut-out after the pieces inside it (without recursion:
    // the nesting is as deep as the file makes it). A task either opens a piece or cuts a node.
    struct Task
    {
        const ClipperLib::PolyNode* node;
        bool opens;
    };
    std::vector<Task> tasks;
    const ClipperLib::PolyNodes outermost = nearestFirst(pieces.Childs);
    for (auto piece = outermost.rbegin(); piece != outermost.rend(); ++piece)
        tasks.push_back({*piece, true});
    cuts.clear();
    while (!tasks.empty()) {
        const Task task = tasks.back();
        tasks.pop_back();
        if (!task.opens) {
            cuts.push_back(cutOf.at(task.node));
            continue;
        }
        tasks.push_back({task.node, false});
        const ClipperLib::PolyNodes cutOuts = nearestFirst(task.node->Childs);
        for (auto cutOut = cutOuts.rbegin(); cutOut != cutOuts.rend(); ++cutOut) {
            tasks.push_back({*cutOut, false});
            const ClipperLib::PolyNodes inner = nearestFirst((*cutOut)->Childs);
            for (auto piece = inner.rbegin(); piece != inner.rend(); ++piece)
                tasks.push_back({*piece, true});
        }
    }
    return true;
}

} // namespace PcbStandin
