#pragma once

// A converted program run on the simulated controller.
#include "tests/support/ProgramStream.h"

#include <QStringList>

// Streams "$X" and `lines` under character counting over a pseudo-terminal to the simulated
// controller (motion instant). Returns "" when every line was answered "ok", the controller
// received exactly the lines sent, its receive buffer never overflowed and it ended idle;
// otherwise what went wrong, with every refused line.
inline QString streamToController(const QStringList& lines, int timeoutMs)
{
    return GrblSim::streamProgram(lines, timeoutMs).verdict();
}
