#pragma once

#include "vantrell/platform/pcb2gcode/GcodeProgram.h"
#include "vantrell/platform/pcb2gcode/StandinOptions.h"

namespace PcbStandin {

// A board outline's program: the board the layer's edges enclose (BoardEdge), cut round by
// the paths BoardCuts plans, each one closed path cut in passes of at most --cut-infeed down to
// --zcut, cut-outs before the board around them. A path round a piece of board holds
// --bridgesnum tabs, spread evenly along it: over each the cutter rises to --zbridges for
// --bridges plus its own diameter, so that a tab --bridges wide holds the board. A path inside
// a cut-out has no tabs.
class OutlineMilling
{
public:
    // Writes the program of the outline file `gerber`; false with the reason.
    static bool write(const StandinOptions& options, const QByteArray& gerber, GcodeProgram& program, QString& error);
};

} // namespace PcbStandin
