/*
 * Unites, widens and subtracts copper shapes held as groups, each an outer contour followed by its
 * holes. A union halves the shapes by place until a batch is small, unites each batch, and joins
 * the halves again, sending only groups near the other half through the polygon library. Widening
 * takes the same route with another operation on the batches. The library returns a flat list of
 * contours, so each result is sorted back into groups before it is used further.
 */
#include "vantrell/platform/pcb2gcode/ShapeUnion.h"

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace PcbStandin {

namespace {

// Groups united in one sweep: small enough that few edges are active at once, large enough
// that the joins above stay few.
const size_t kBatch = 256;

// A group with its bounding box, kept so that halving and joining can compare places without
// walking the points again.
struct Piece
{
    ClipperLib::Paths paths;
    Box box;
};
using Pieces = std::vector<Piece>;

// Boxes that merely touch count, since shapes sharing an edge must be united. The empty test is
// needed: the default box (left 1, right 0) would otherwise pass as overlapping a box around the
// origin.
bool overlap(const Box& a, const Box& b)
{
    return !a.isEmpty() && !b.isEmpty() && a.left <= b.right && b.left <= a.right && a.bottom <= b.top
        && b.bottom <= a.top;
}

// An empty box adds nothing; without the two tests its placeholder corners 1 and 0 would stretch
// the extent towards the origin.
Box unite(Box a, const Box& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

// Under the non-zero rule a hole counts 1 - 1 = 0 and stays open, but where another group covers
// it the count is 1 and it is filled.
ShapeGroups uniteAll(const ShapeGroups& groups)
{
    ClipperLib::Clipper clipper;
    for (const ClipperLib::Paths& group : groups)
        clipper.AddPaths(group, ClipperLib::ptSubject, true);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return groupsOf(std::move(united));
}

Pieces piecesOf(ShapeGroups groups)
{
    Pieces pieces;
    pieces.reserve(groups.size());
    for (ClipperLib::Paths& group : groups) {
        // Measured before the group is moved away in the next line.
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
    // The test is against the whole extent of the other half, so a group may be united needlessly
    // but none that touches is missed. Groups of the same half are already apart, so those left
    // out need no further work.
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

// Uses up the paths in [begin, end); the ranges never share an index, so each group is moved out
// once. 600 groups split into 300 and 300, then into four batches of 150. An empty `work` means a
// plain union.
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
    // Twice the centre, which sorts the same without a division.
    const auto centre = [alongX](const Piece& p) { return alongX ? p.box.left + p.box.right : p.box.bottom + p.box.top; };
    const size_t middle = begin + (end - begin) / 2;
    // A full sort is not needed: it only matters which half a piece falls into.
    std::nth_element(pieces.begin() + long(begin), pieces.begin() + long(middle), pieces.begin() + long(end),
                     [&centre](const Piece& l, const Piece& r) { return centre(l) < centre(r); });
    Pieces low = unionOfRange(pieces, begin, middle, work);
    Pieces high = unionOfRange(pieces, middle, end, work);
    return join(std::move(low), std::move(high));
}

} // namespace

// Groups without paths are dropped first, as they have no place by which to be halved.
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

// The boxes are taken after the batch is widened, so the join also finds shapes that have grown
// into another batch. Working by batches equals offsetting the whole union only while `delta` is
// not negative; shapes that touch across batches would shrink apart.
ShapeGroups offsetOf(ShapeGroups groups, double delta)
{
    return unionOf(std::move(groups), [delta](const ShapeGroups& batch) {
        ClipperLib::ClipperOffset offset;
        // The library wants this in its own units: 0.01 mm is 1000.
        offset.ArcTolerance = kChordTolerance * kUnitsPerMm;
        for (const ClipperLib::Paths& group : batch)
            offset.AddPaths(group, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths widened;
        offset.Execute(widened, delta);
        return groupsOf(std::move(widened));
    });
}

// Groups outside the extent of `taken` skip the library and come first in the result. If `taken`
// is empty, its box is empty too and every group passes through unchanged.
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
    ClipperLib::Paths left;
    clipper.Execute(ClipperLib::ctDifference, left, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ShapeGroups cut = groupsOf(std::move(left));
    std::move(cut.begin(), cut.end(), std::back_inserter(result));
    return result;
}

// Expects contours as the library returns them: outer ones with positive orientation, holes with
// negative. The outer contour must stay first in its group, as the corner test below reads it with
// front().
ShapeGroups groupsOf(ClipperLib::Paths paths)
{
    // The polygon library can sort holes into a tree itself, but it tests every hole against
    // every contour on each join, which takes minutes for a copper pour with thousands of
    // clearances. Here a hole is looked for only among the contours whose boxes hold its box,
    // found through a grid of cells, and tested corner by corner only when there are several.
    ShapeGroups groups;
    std::vector<Box> outerBoxes;
    std::vector<double> outerAreas;
    ClipperLib::Paths holes;
    for (ClipperLib::Path& path : paths) {
        if (ClipperLib::Orientation(path)) {
            outerBoxes.push_back(boundingBox({path}));
            outerAreas.push_back(ClipperLib::Area(path));
            groups.push_back({std::move(path)});
        } else {
            holes.push_back(std::move(path));
        }
    }
    if (holes.empty())
        return groups;
    Box all;
    for (const Box& box : outerBoxes)
        all = unite(all, box);
    // About one cell per contour: 100 contours give 10 by 10. The added 1 keeps the cell size
    // above zero and the far edge inside the last cell.
    const long side = std::max(1L, long(std::sqrt(double(groups.size()))));
    const double cellWidth = double(all.right - all.left) / double(side) + 1;
    const double cellHeight = double(all.top - all.bottom) / double(side) + 1;
    const auto column = [&](ClipperLib::cInt x) { return std::clamp(long(double(x - all.left) / cellWidth), 0L, side - 1); };
    const auto row = [&](ClipperLib::cInt y) { return std::clamp(long(double(y - all.bottom) / cellHeight), 0L, side - 1); };
    std::vector<std::vector<size_t>> cells(size_t(side * side));
    // A contour is entered in every cell its box covers, so a box that holds a hole is sure to be
    // listed in the cell of the hole's lower left corner.
    for (size_t i = 0; i < outerBoxes.size(); ++i)
        for (long r = row(outerBoxes[i].bottom); r <= row(outerBoxes[i].top); ++r)
            for (long c = column(outerBoxes[i].left); c <= column(outerBoxes[i].right); ++c)
                cells[size_t(r * side + c)].push_back(i);
    for (ClipperLib::Path& hole : holes) {
        const Box box = boundingBox({hole});
        std::vector<size_t> around;
        for (const size_t i : cells[size_t(row(box.bottom) * side + column(box.left))]) {
            const Box& o = outerBoxes[i];
            if (o.left <= box.left && o.right >= box.right && o.bottom <= box.bottom && o.top >= box.top)
                around.push_back(i);
        }
        // A single candidate is accepted without a corner test.
        long best = around.size() == 1 ? long(around.front()) : -1;
        for (size_t k = 0; around.size() > 1 && k < around.size(); ++k) {
            const size_t i = around[k];
            // The first corner of the hole that is not on the contour's edge tells.
            int inside = -1;
            // PointInPolygon gives 1 inside, 0 outside and -1 on the edge, so the search goes on
            // past corners on the edge.
            for (size_t v = 0; v < hole.size() && inside == -1; ++v)
                inside = ClipperLib::PointInPolygon(hole[v], groups[i].front());
            // The smallest contour wins: a hole in an island that itself lies in a hole of a
            // larger area is inside both contours, but belongs to the island.
            if (inside == 1 && (best < 0 || outerAreas[i] < outerAreas[size_t(best)]))
                best = long(i);
        }
        if (best < 0) {
            // Not found (no result of the library looks like this): one group keeps it right.
            ClipperLib::Paths everything = flattened(groups);
            // Holes already handed out were left empty by the move and are in `groups`, so each
            // path is taken once.
            for (ClipperLib::Path& rest : holes)
                if (!rest.empty())
                    everything.push_back(std::move(rest));
            return {everything};
        }
        groups[size_t(best)].push_back(std::move(hole));
    }
    return groups;
}

// Copies the paths, so the groups stay usable; differenceOf still needs them afterwards.
ClipperLib::Paths flattened(const ShapeGroups& groups)
{
    ClipperLib::Paths paths;
    for (const ClipperLib::Paths& group : groups)
        paths.insert(paths.end(), group.begin(), group.end());
    return paths;
}

} // namespace PcbStandin
