#pragma once

// What the user is told when the link's stop reset the controller in its homing cycle, which GRBL
// confirms with ALARM:6, or with ALARM:8 when the reset lands as an axis pulls off its switch.
#include <QString>

inline QString homingStoppedText(int alarm = 6)
{
    return QStringLiteral("The homing was stopped: the controller was reset during its homing cycle (ALARM:%1), so "
                          "the machine is not homed.")
        .arg(alarm);
}
