#pragma once

// How many times slower than a quiet machine this one runs the tests: VANTRELL_TIME_FACTOR, a
// whole number that the test command (scripts/test.sh) sets from the machine's load; 1 when it is
// unset. The simulated controller stretches its delays by it, so that what a test watches
// happen while the controller is busy still has time to happen, and CTest's time-outs grow by
// the same factor (cmake/ScaleTestTimeouts.cmake).
#include <QtGlobal>

namespace TestTiming {

inline int factor()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("VANTRELL_TIME_FACTOR", &ok);
    return ok && value > 1 ? value : 1;
}

// How long a test waits for what it watches to happen before it fails, in milliseconds: long
// enough for a loaded machine running the sanitizer build.
constexpr int Timeout = 30000;

} // namespace TestTiming
