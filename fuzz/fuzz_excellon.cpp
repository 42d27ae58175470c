// Feeds arbitrary text to the Excellon reader: a file is read whole or refused with a reason,
// and every hole it reads belongs to a tool with a diameter and lies within reach.
#include "vantrell/platform/pcb2gcode/ExcellonReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PcbStandin::ExcellonReader reader;
    if (!reader.read(QByteArray(reinterpret_cast<const char*>(data), int(size)))) {
        if (reader.errorText().isEmpty())
            std::abort();
        return 0;
    }
    for (const PcbStandin::ExcellonReader::Tool& tool : reader.tools()) {
        if (!(tool.diameter > 0) || tool.holes.isEmpty())
            std::abort();
        for (const QPointF& hole : tool.holes)
            if (!(std::fabs(hole.x()) <= 1000 && std::fabs(hole.y()) <= 1000))
                std::abort();
    }
    return 0;
}
