#pragma once

#include "vantrell/platform/pcb2gcode/GcodeProgram.h"
#include "vantrell/platform/pcb2gcode/StandinOptions.h"

namespace PcbStandin {

// A drill file's program: per tool a stop for changing the bit, then each hole drilled
// straight down to --zdrill and back to --zsafe (no canned cycles).
class DrillProgram
{
public:
    // Writes the program of the drill file `excellon`; false with the reason.
    static bool write(const StandinOptions& options, const QByteArray& excellon, GcodeProgram& program, QString& error);
};

} // namespace PcbStandin
