#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace Bench {

// The longest stall of the GUI event loop: the longest gap between two ticks of a 1 ms timer
// between start() and stopMs(), counting the gaps from start() to the first tick and from the
// last tick to stopMs().
class StallMeter : public QObject
{
public:
    StallMeter();
    void start();
    // Stops measuring; the longest gap in milliseconds.
    double stopMs();
    // The time since start(), in milliseconds.
    double elapsedMs() const { return double(clock.nsecsElapsed()) / 1e6; }

private:
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
};

} // namespace Bench
