/*
 * Scales timer intervals by one process-wide factor.
 */
#include "sketchvane/editor/states/TimerScale.h"

#include <algorithm>
#include <cmath>

namespace {

double& timerFactor()
{
    static double factor = 1.0;
    return factor;
}

} // namespace

void TimerScale::setForTest(double factor)
{
    timerFactor() = factor;
}

int TimerScale::scaled(int milliseconds)
{
    // With a factor of 0.01, 16 ms gives 0.16, rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround(milliseconds * timerFactor())));
}
