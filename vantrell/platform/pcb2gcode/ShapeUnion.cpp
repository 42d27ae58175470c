#include "vantrell/platform/pcb2gcode/ShapeUnion.h"

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <algorithm>
#include <iterator>

namespace PcbStandin {

namespace {

// Groups united in one sweep: small enough that few edges are active at once, large enough
// that the joins above stay few.
const size_t kBatch = 256;

struct Piece
{
    ClipperLib::Paths paths;
    Box box;
};
using Pieces = std::vector<Piece>;

bool overlap(const Box& a, const Box& b)
{
    return !a.isEmpty() && !b.isEmpty() && a.left <= b.right && b.left <= a.right && a.bottom <= b.top
        && b.bottom <= a.top;
}

Box unite(Box a, const Box& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

void collectGroups(const ClipperLib::PolyNode& node, ShapeGroups& groups)
{
    for (const ClipperLib::PolyNode* outer : node.Childs) {
        ClipperLib::Paths group{outer->Contour};
        for (const ClipperLib::PolyNode* hole : outer->Childs) {
            group.push_back(hole->Contour);
            collectGroups(*hole, groups);
        }
        groups.push_back(std::move(group));
    }
}

ShapeGroups uniteAll(const ShapeGroups& groups)
{
    ClipperLib::Clipper clipper;
    for (const ClipperLib::Paths& group : groups)
        clipper.AddPaths(group, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return groupsOf(tree);
}

Pieces piecesOf(ShapeGroups groups)
{
    Pieces pieces;
    pieces.reserve(groups.size());
    for (ClipperLib::Paths& group : groups) {
        const Box box = boundingBox(group);
        pieces.push_back({std::move(group), box});
    }
    return pieces;
}

// Joins two united halves: groups that cannot touch the other half are kept as they are.
Pieces join(Pieces a, Pieces b)
{
    Box boxA;
    Box boxB;
    for (const Piece& p : a)
        boxA = unite(boxA, p.box);
    for (const Piece& p : b)
        boxB = unite(boxB, p.box);
    Pieces result;
    ShapeGroups touching;
    const auto sort = [&](Pieces& pieces, const Box& other) {
        for (Piece& p : pieces) {
            if (overlap(p.box, other))
                touching.push_back(std::move(p.paths));
            else
                result.push_back(std::move(p));
        }
    };
    sort(a, boxB);
    sort(b, boxA);
    if (!touching.empty()) {
        Pieces united = piecesOf(uniteAll(touching));
        std::move(united.begin(), united.end(), std::back_inserter(result));
    }
    return result;
}

Pieces unionOfRange(Pieces& pieces, size_t begin, size_t end, const BatchWork& work)
{
    if (end - begin <= kBatch) {
        ShapeGroups batch;
        batch.reserve(end - begin);
        for (size_t i = begin; i < end; ++i)
            batch.push_back(std::move(pieces[i].paths));
        return piecesOf(work ? work(batch) : uniteAll(batch));
    }
    // Halves by place along the longer side of the range's extent.
    Box box;
    for (size_t i = begin; i < end; ++i)
        box = unite(box, pieces[i].box);
    const bool alongX = box.right - box.left >= box.top - box.bottom;
    const auto centre = [alongX](const Piece& p) { return alongX ? p.box.left + p.box.right : p.box.bottom + p.box.top; };
    const size_t middle = begin + (end - begin) / 2;
    std::nth_element(pieces.begin() + long(begin), pieces.begin() + long(middle), pieces.begin() + long(end),
                     [&centre](const Piece& l, const Piece& r) { return centre(l) < centre(r); });
    Pieces low = unionOfRange(pieces, begin, middle, work);
    Pieces high = unionOfRange(pieces, middle, end, work);
    return join(std::move(low), std::move(high));
}

} // namespace

ShapeGroups unionOf(ShapeGroups groups, const BatchWork& work)
{
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const ClipperLib::Paths& g) { return g.empty(); }),
                 groups.end());
    Pieces pieces = piecesOf(std::move(groups));
    Pieces united = unionOfRange(pieces, 0, pieces.size(), work);
    ShapeGroups result;
    result.reserve(united.size());
    for (Piece& p : united)
        result.push_back(std::move(p.paths));
    return result;
}

ShapeGroups offsetOf(ShapeGroups groups, double delta)
{
    return unionOf(std::move(groups), [delta](const ShapeGroups& batch) {
        ClipperLib::ClipperOffset offset;
        offset.ArcTolerance = kChordTolerance * kUnitsPerMm;
        for (const ClipperLib::Paths& group : batch)
            offset.AddPaths(group, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::PolyTree tree;
        offset.Execute(tree, delta);
        return groupsOf(tree);
    });
}

ShapeGroups differenceOf(ShapeGroups from, const ShapeGroups& taken)
{
    const Box takenBox = boundingBox(flattened(taken));
    ShapeGroups result;
    ClipperLib::Clipper clipper;
    for (ClipperLib::Paths& group : from) {
        if (overlap(boundingBox(group), takenBox))
            clipper.AddPaths(group, ClipperLib::ptSubject, true);
        else
            result.push_back(std::move(group));
    }
    for (const ClipperLib::Paths& group : taken)
        clipper.AddPaths(group, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ShapeGroups cut = groupsOf(tree);
    std::move(cut.begin(), cut.end(), std::back_inserter(result));
    return result;
}

ShapeGroups groupsOf(const ClipperLib::PolyTree& tree)
{
    ShapeGroups groups;
    collectGroups(tree, groups);
    return groups;
}

ClipperLib::Paths flattened(const ShapeGroups& groups)
{
    ClipperLib::Paths paths;
    for (const ClipperLib::Paths& group : groups)
        paths.insert(paths.end(), group.begin(), group.end());
    return paths;
}

} // namespace PcbStandin
