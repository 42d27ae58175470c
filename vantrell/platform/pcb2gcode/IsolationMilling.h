#pragma once

#include "vantrell/platform/pcb2gcode/GcodeProgram.h"
#include "vantrell/platform/pcb2gcode/ShapeUnion.h"
#include "vantrell/platform/pcb2gcode/StandinOptions.h"

#include <clipper.hpp>

namespace PcbStandin {

// A copper layer's isolation program: the union of everything the layer draws, surrounded by
// rings at --offset and, for each extra pass, a further ring 0.8 tool widths (of 2 × offset)
// farther out; the back layer mirrored in X about the middle of its own extent.
class IsolationMilling
{
public:
    // The closed contours the tool follows, in Clipper units, for the copper `dark`.
    static ClipperLib::Paths contours(const ShapeGroups& dark, const StandinOptions& options);
    // Writes the program of the layer file `gerber`; false with the reason.
    static bool write(const StandinOptions& options, const QByteArray& gerber, GcodeProgram& program, QString& error);
};

} // namespace PcbStandin
