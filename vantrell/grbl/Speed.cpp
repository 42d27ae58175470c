/*
 * Turns a command number into its one-byte message by indexing a fixed table.
 */
#include "vantrell/grbl/Speed.h"

#include <array>

namespace GRBL {
namespace Message {

namespace {
// Must keep the order of SpeedCommand: FeedHold is 3, so entry 3 is '!'.
constexpr std::array<unsigned char, 22> commandBytes = {
    0x18, '?',  '~',  '!',  0x84, 0x85, 0x90, 0x91, 0x92, 0x93, 0x94,
    0x95, 0x96, 0x97, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0xA0, 0xA1,
};
}

Speed::Speed(int command) : GrblMessage(RealTime), command(command)
{
    // Cleared before the range check, so a rejected number leaves no bytes.
    data.clear();
    if (command >= 0 && command < int(commandBytes.size()))
        data.append(char(commandBytes[size_t(command)]));
}

} // namespace Message
} // namespace GRBL
