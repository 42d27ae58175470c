#pragma once

#include "vantrell/platform/pcb2gcode/GcodeProgram.h"
#include "vantrell/platform/pcb2gcode/StandinOptions.h"

#include <clipper.hpp>

namespace PcbStandin {

// A board outline's program: every edge of the layer (the centre of the lines drawn), each cut
// as one closed path in passes of at most --cut-infeed down to --zcut, in the order of the
// edges (cut-outs before the board around them). A board's outer edge is widened by half the
// cutter and holds --bridgesnum tabs, spread evenly along the path: over each the cutter rises
// to --zbridges for --bridges plus its own diameter, so that a tab --bridges wide holds the
// board. A cut-out's edge is narrowed by half the cutter and has no tabs.
class OutlineMilling
{
public:
    // The closed path of the cutter's centre along an edge (Clipper units): outside it when the
    // board lies inside, else inside it; empty when the cutter does not fit inside.
    static ClipperLib::Path cutterPath(const ClipperLib::Path& edge, bool boardInside, double cutterDiameter);
    // Writes the program of the outline file `gerber`; false with the reason.
    static bool write(const StandinOptions& options, const QByteArray& gerber, GcodeProgram& program, QString& error);
};

} // namespace PcbStandin
