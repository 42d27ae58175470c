#pragma once

#include "vantrell/platform/pcb2gcode/GcodeProgram.h"
#include "vantrell/platform/pcb2gcode/StandinOptions.h"

#include <clipper.hpp>

namespace PcbStandin {

// A board outline's program: the board's edge (the centre of the lines drawn), widened by half
// the cutter, cut as one closed path in passes of at most --cut-infeed down to --zcut. Over each
// of --bridgesnum tabs, spread evenly along the path, the cutter rises to --zbridges for
// --bridges plus its own diameter, so that a tab --bridges wide holds the board.
class OutlineMilling
{
public:
    // The closed path of the cutter's centre around the board's edge (Clipper units).
    static ClipperLib::Path cutterPath(const ClipperLib::Path& edge, double cutterDiameter);
    // Writes the program of the outline file `gerber`; false with the reason.
    static bool write(const StandinOptions& options, const QByteArray& gerber, GcodeProgram& program, QString& error);
};

} // namespace PcbStandin
