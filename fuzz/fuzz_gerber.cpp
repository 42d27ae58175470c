// Feeds arbitrary text to the Gerber reader and draws what it read: a file is read whole or
// refused with a reason, and whatever was read can be drawn.
#include "vantrell/platform/pcb2gcode/GerberReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PcbStandin::GerberReader reader;
    if (!reader.read(QByteArray(reinterpret_cast<const char*>(data), int(size)))) {
        if (reader.errorText().isEmpty())
            std::abort();
        return 0;
    }
    try {
        reader.artwork().dark();
    } catch (const ClipperLib::clipperException&) {
        // The polygon library refuses coordinates beyond its range; the program reports that.
    }
    return 0;
}
