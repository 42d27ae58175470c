#pragma once

#include "vantrell/platform/pcb2gcode/Artwork.h"

#include <clipper.hpp>

#include <QString>

#include <vector>

namespace PcbStandin {

// The edges in an outline layer. An edge is the centre of the lines drawn, not their outer
// side: the centre lines of all strokes are joined end to end into loops, and each region's
// contour is a loop too. Every loop is an edge: a loop inside no other is a board's outer edge,
// a loop inside one a cut-out of that board, a loop inside a cut-out a piece of board again, and
// so on. Lines left open that are smaller than the largest loop (text, marks) are no edge; an
// open line larger than it means the board's edge itself does not close.
class BoardEdge
{
public:
    struct Loop
    {
        // Clipper units, positive orientation.
        ClipperLib::Path path;
        // Whether board lies inside the loop (an outer edge, cut on its outside) rather than
        // outside it (a cut-out, cut on its inside).
        bool boardInside = true;
    };

    // The loops in the order to cut them: every loop after the loops it holds, each board's
    // cut-outs right before its outer edge, boards and cut-outs side by side in the order drawn.
    // False with the reason when there is no loop or the edge does not close.
    static bool find(const Artwork& artwork, std::vector<Loop>& loops, QString& error);
};

} // namespace PcbStandin
