#include "vantrell/platform/pcb2gcode/BoardCuts.h"

#include "vantrell/platform/pcb2gcode/PlaceText.h"

#include <algorithm>
#include <unordered_map>

namespace PcbStandin {

namespace {

// Where the cutter's reach round two pieces overlaps by less than this (mm²), it is rounding.
const double kLeastOverlap = 1e-4;
// What the cutter leaves uncut of the area round a board may reach this part of its radius past
// the cutter: an inside corner leaves a sliver at most 0.41 of the radius deep (a square one;
// an obtuse one less), a notch or slot narrower than the cutter leaves its whole depth.
const double kUncutDepth = 0.5;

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

// Where the cutter, kept `rest` units out from a piece of board (`contours`: its own and its
// cut-outs') by the paths round it, leaves more of the area outside the piece uncut than an
// inside corner leaves: a notch, a slot between two arms, a narrow end of a cut-out. `reach` is
// the piece widened by `rest`; the cutter sweeps what the piece's closing by `rest` (`reach`
// narrowed by `rest` again) leaves out. False when the cutter leaves no such gap; else the box
// of the first one it leaves.
bool uncutGap(const ClipperLib::Paths& contours, const ClipperLib::Paths& reach, double rest, double radius, Box& gap)
{
    ClipperLib::ClipperOffset closing;
    closing.ArcTolerance = kChordTolerance * kUnitsPerMm;
    closing.AddPaths(reach, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths deep;
    closing.Execute(deep, -(rest + kUncutDepth * radius));
    const ClipperLib::Paths tooDeep = clipped(ClipperLib::ctDifference, deep, contours);
    if (areaOf(tooDeep) <= kLeastOverlap * kUnitsPerMm * kUnitsPerMm)
        return false;
    // Named by the whole part left uncut around the first place too deep.
    const auto first = std::find_if(tooDeep.begin(), tooDeep.end(), [](const ClipperLib::Path& part) {
        return ClipperLib::Orientation(part);
    });
    gap = boundingBox({*first});
    ClipperLib::Paths closed;
    closing.Execute(closed, -rest);
    for (const ClipperLib::Path& part : clipped(ClipperLib::ctDifference, closed, contours))
        if (ClipperLib::Orientation(part) && ClipperLib::PointInPolygon(first->front(), part) != 0) {
            gap = boundingBox({part});
            break;
        }
    return true;
}

} // namespace

bool BoardCuts::plan(const ClipperLib::Paths& board, double cutterDiameter, std::vector<Cut>& cuts, QString& error)
{
    // Grown by half the meeting distance, pieces that touch become one, and a cut-out that
    // touches another or the outer edge stays one of its own.
    const ClipperLib::cInt touch = toUnits(kMeetingDistance / 2);
    ClipperLib::ClipperOffset joining;
    joining.ArcTolerance = kChordTolerance * kUnitsPerMm;
    joining.AddPaths(board, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::PolyTree pieces;
    joining.Execute(pieces, double(touch));
    const double rest = std::max(0.0, cutterDiameter / 2 * kUnitsPerMm - double(touch));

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
        widening.ArcTolerance = kChordTolerance * kUnitsPerMm;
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
        if (areaOf(shared) <= kLeastOverlap * kUnitsPerMm * kUnitsPerMm)
            return true;
        error = QCoreApplication::translate("PcbStandin", "edges come closer than the cutter's width %1").arg(boxText(boundingBox(shared)));
        return false;
    });
    if (!error.isEmpty())
        return false;
    for (size_t i = 0; i < reaches.size(); ++i) {
        Box gap;
        if (uncutGap(pieceContours[i], reaches[i], rest, cutterDiameter / 2 * kUnitsPerMm, gap)) {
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
