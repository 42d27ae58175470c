#pragma once

// What the user is told when the link's stop reset the controller in its homing cycle, which GRBL
// confirms with ALARM:6.
#include <QString>

inline QString homingStoppedText()
{
    return QStringLiteral("The homing was stopped: the controller was reset during its homing cycle (ALARM:6), so the "
                          "machine is not homed.");
}
