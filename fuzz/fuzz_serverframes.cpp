// Feeds arbitrary bytes from the remote service through the receive path: the frame reader cuts
// them, in reads of varying size, into frames and parses each as a ServerMessage; a broken stream
// is dropped and reading starts again, as the link does when it reconnects.
#include "vantrell/Messages/Server.pb.h"
#include "vantrell/workflows/FrameReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the read sizes; a small cap lets size checks happen often.
    const unsigned pattern = data[0];
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const int total = int(size - 1);
    FrameReader reader;
    reader.setMaxMessageSize(pattern & 0x80 ? 1 << 16 : 300);
    int at = 0;
    for (int read = 0; at < total; ++read) {
        const int chunk = qMin(total - at, int((pattern >> (read % 4)) % 23) + 1);
        reader.append(bytes + at, chunk);
        at += chunk;
        for (;;) {
            ServerMessage message;
            const FrameReader::Step step = reader.next(&message);
            if (step == FrameReader::Step::Waiting)
                break;
            if (step == FrameReader::Step::Broken) {
                reader.clear();
                break;
            }
            if (step == FrameReader::Step::Message)
                message.ByteSizeLong();
        }
        // What waits is never a complete frame, and nothing is buffered without a length.
        if (reader.buffered() < 0 || (reader.buffered() == 0) != (reader.expectedLength() == -1))
            __builtin_trap();
        if (reader.expectedLength() > 0 && reader.buffered() >= reader.expectedLength() && reader.buffered() > 5)
            __builtin_trap();
    }
    return 0;
}
