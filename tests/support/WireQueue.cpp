#include "tests/support/WireQueue.h"

#include <cmath>

namespace GrblSim {

WireQueue::WireQueue(QObject* parent) : QObject(parent)
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &WireQueue::deliverDue);
    clock.start();
}

void WireQueue::setBytesPerSecond(int rate)
{
    bytesPerSecond = qMax(0, rate);
}

void WireQueue::push(const QByteArray& chunk)
{
    if (bytesPerSecond == 0 && onWire.isEmpty()) {
        Q_EMIT delivered(chunk);
        return;
    }
    const double start = qMax(nowMs(), wireFreeMs);
    wireFreeMs = start + (bytesPerSecond > 0 ? chunk.size() * 1000.0 / bytesPerSecond : 0.0);
    onWire.enqueue({chunk, wireFreeMs});
    if (!timer.isActive())
        scheduleNext();
}

void WireQueue::clear()
{
    onWire.clear();
    timer.stop();
}

double WireQueue::nowMs() const
{
    return double(clock.nsecsElapsed()) / 1e6;
}

void WireQueue::deliverDue()
{
    while (!onWire.isEmpty() && onWire.head().arrivalMs <= nowMs())
        Q_EMIT delivered(onWire.dequeue().bytes);
    scheduleNext();
}

void WireQueue::scheduleNext()
{
    if (onWire.isEmpty())
        return;
    timer.start(qMax(0, int(std::ceil(onWire.head().arrivalMs - nowMs()))));
}

} // namespace GrblSim
