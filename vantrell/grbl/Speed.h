#pragma once

#include "vantrell/grbl/GrblMessage.h"

namespace GRBL {
namespace Message {

// The real-time commands of the controller and the numbers Speed takes.
enum SpeedCommand {
    SoftReset = 0,
    StatusQuery,
    CycleStart,
    FeedHold,
    SafetyDoor,
    JogCancel,
    FeedReset,
    FeedPlus10,
    FeedMinus10,
    FeedPlus1,
    FeedMinus1,
    RapidFull,
    RapidHalf,
    RapidQuarter,
    SpindleReset,
    SpindlePlus10,
    SpindleMinus10,
    SpindlePlus1,
    SpindleMinus1,
    SpindleStop,
    FloodToggle,
    MistToggle,
};

// One real-time byte, written at once and never answered. A number outside the command table
// gives empty data.
class Speed : public GrblMessage
{
    Q_OBJECT
public:
    explicit Speed(int command);

    int getCommand() const { return command; }

private:
    int command;
};

} // namespace Message
} // namespace GRBL
