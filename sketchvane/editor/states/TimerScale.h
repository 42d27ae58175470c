#pragma once

// The editor's timers (the 16 ms pan tick, the 250 ms press-and-hold decisions) run at their
// intervals times a factor that only tests change; the program runs with 1.
class TimerScale
{
public:
    static void setForTest(double factor);
    // The interval to run for the given one, at least 1 ms.
    static int scaled(int milliseconds);
};
