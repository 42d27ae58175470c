#pragma once

#include <clipper.hpp>

#include <functional>
#include <vector>

namespace PcbStandin {

// Shapes as groups of paths: each group fills what its paths enclose by the non-zero rule, outer
// contours positive and holes negative, so a hole always travels with its outer contour. A
// result group is one outer contour with its holes.
using ShapeGroups = std::vector<ClipperLib::Paths>;
// Work on one batch of neighbouring groups that returns groups.
using BatchWork = std::function<ShapeGroups(const ShapeGroups&)>;

// The union of all groups. A single sweep over a million small shapes keeps thousands of edges
// active on each scan line and takes minutes; this one splits the groups in halves by place,
// unites small batches, and when two halves are joined passes only the groups that reach into
// the other half's box through the polygon library again. `work`, when given, is applied to
// each batch first (in place of uniting it).
ShapeGroups unionOf(ShapeGroups groups, const BatchWork& work = {});

// The groups each widened by `delta` units with round corners (narrowed when negative), united.
ShapeGroups offsetOf(ShapeGroups groups, double delta);

// `from` less what `taken` covers; groups of `from` clear of `taken`'s box are kept as they are.
ShapeGroups differenceOf(ShapeGroups from, const ShapeGroups& taken);

// The paths of a result of the polygon library, each outer contour with the holes inside it;
// islands inside holes are groups of their own.
ShapeGroups groupsOf(ClipperLib::Paths paths);

// All paths of the groups, one after another.
ClipperLib::Paths flattened(const ShapeGroups& groups);

} // namespace PcbStandin
