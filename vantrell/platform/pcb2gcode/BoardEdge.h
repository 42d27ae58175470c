#pragma once

#include "vantrell/platform/pcb2gcode/Artwork.h"

#include <clipper.hpp>

#include <QString>

namespace PcbStandin {

// The edge of the board in an outline layer. The edge is the centre of the lines drawn, not
// their outer side: the centre lines of all strokes are joined end to end into loops, and each
// region's contour is a loop too; the edge is the loop that encloses the most. Lines left open
// that are smaller than it (text, marks) are not the edge; an open line larger than it means
// the edge itself does not close.
class BoardEdge
{
public:
    // The edge in Clipper units (positive orientation), or false with the reason.
    static bool find(const Artwork& artwork, ClipperLib::Path& edge, QString& error);
};

} // namespace PcbStandin
