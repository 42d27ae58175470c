#pragma once

#include <QElapsedTimer>

// Times the stages of a converter job one after another.
class StageClock
{
public:
    StageClock() { clock.start(); }
    // Milliseconds since the last lap (or since construction); starts the next lap.
    double lap()
    {
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        return ms;
    }

private:
    QElapsedTimer clock;
};
