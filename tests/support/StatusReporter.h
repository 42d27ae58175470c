#pragma once

#include "tests/support/SimAxes.h"

#include <QByteArray>

namespace GrblSim {

// Writes status reports as the firmware does, its numbers printed as it prints them: the work
// offset ("WCO:") in the first report, then every 10th (every 30th while busy) or when it
// changed; the overrides ("Ov:") in the report after it and then every 10th (20th while busy).
// Keeps the override values that the real-time override bytes change.
class StatusReporter
{
public:
    struct Machine
    {
        QByteArray state;      // "Idle", "Hold:0", …
        Axes position{};       // machine coordinates
        Axes workOffset{};
        bool workPosition = false; // "WPos:" instead of "MPos:"
        int feed = 0;
        int speed = 0;
        bool busy = false;
        bool inches = false;       // "$13=1": positions, offsets and feed in inches
    };

    QByteArray report(const Machine& m);
    // An override command (0x90-0x9D) changes the values, which the next report shows; other
    // bytes change nothing.
    void applyOverride(unsigned char byte);
    // After a reset the next report carries the work offset again.
    void restart();

private:
    int wcoCountdown = 0;
    int overrideCountdown = 0;
    Axes reportedOffset{};
    int feedOverride = 100;
    int rapidOverride = 100;
    int spindleOverride = 100;
};

} // namespace GrblSim
