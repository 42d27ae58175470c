#include "bench/support/StallMeter.h"

namespace Bench {

StallMeter::StallMeter()
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, this, [this] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
}

void StallMeter::start()
{
    longest = 0;
    clock.start();
    last = 0;
    timer.start();
}

double StallMeter::stopMs()
{
    timer.stop();
    // The stall that ends with the measured work has had no tick after it.
    longest = qMax(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

} // namespace Bench
