#pragma once

#include "vantrell/platform/pcb2gcode/Artwork.h"
#include "vantrell/platform/pcb2gcode/Tabs.h"

#include <clipper.hpp>

#include <QString>

namespace PcbStandin {

// The board of an outline layer. An edge is the centre of the lines drawn, not their outer side:
// the centre lines of all strokes are joined end to end into loops, and each region's contour is
// a loop too. Every loop is an edge; a loop that crosses itself is split into its lobes, each an
// edge of its own. Edges that overlap enclose one area together (their union), and an edge drawn
// twice counts once. Edges that do not cross nest: one inside no other is a board's outer edge,
// one inside it a cut-out of that board, one inside a cut-out a piece of board again, and so on.
// Lines that do not close by themselves are taken in touching groups: the areas a group encloses
// (where a line crosses itself or another, or ends on another) are loops too, unless none of them
// is large enough for an edge: the cutter fits in it and its path round it, as round a board of
// its own, holds the tabs (else the group is lettering, as the inside of an "e", and is left
// whatever the cutter, in a board as beside it). A line that closes
// off an area only together with a loop (it ends on it, or crosses it twice) leaves open which
// side is board. Lines that enclose nothing (text, marks) are no edge, unless one is larger than
// the largest loop: then the board's edge itself does not close.
class BoardEdge
{
public:
    // The board's area as edges that do not cross (Clipper units): outer edges of positive
    // orientation, cut-outs of negative; `cutterDiameter` in millimetres, `tabs` those each piece
    // of board is to hold. False with the reason
    // when there is no loop, the edge does not close, a line closes off an area only with a loop,
    // or an edge crosses others and lies wholly inside them (then its side of board cannot be
    // told: the place is named).
    static bool find(const Artwork& artwork, double cutterDiameter, const Tabs& tabs, ClipperLib::Paths& board, QString& error);
};

} // namespace PcbStandin
