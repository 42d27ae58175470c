#pragma once

// What the user is told when the controller restarted by itself (a power dip, electrical noise):
// with homing enabled ("$22=1") the next unlock homes it; without, TEST unlocks it.
#include <QString>

inline QString restartText(bool homingEnabled)
{
    const QString lost = QStringLiteral("The controller restarted by itself, as after a power dip or electrical noise: "
                                        "its position and work zero are lost, and nothing more was sent to it. ");
    return lost
           + (homingEnabled ? QStringLiteral("The next unlock homes it (TEST unlocks it where it stands); set the "
                                             "work zero again.")
                            : QStringLiteral("Homing is disabled on it ($22=0): unlock it with TEST where it stands, "
                                             "and set the work zero again."));
}
