// Feeds arbitrary text to the Excellon reader: a file is read whole or refused with a reason,
// and every hole or slot it reads belongs to a tool with a diameter and lies within reach.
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
    const auto withinReach = [](const QPointF& p) { return std::fabs(p.x()) <= 1000 && std::fabs(p.y()) <= 1000; };
    for (const PcbStandin::ExcellonReader::Tool& tool : reader.tools()) {
        // A bit that drills only slots is listed as well as one that drills holes.
        if (!(tool.diameter > 0) || (tool.holes.isEmpty() && tool.slotLines.isEmpty()))
            std::abort();
        for (const QPointF& hole : tool.holes)
            if (!withinReach(hole))
                std::abort();
        for (const QLineF& slot : tool.slotLines)
            if (!withinReach(slot.p1()) || !withinReach(slot.p2()))
                std::abort();
    }
    return 0;
}
