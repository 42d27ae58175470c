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
    // Each line arrives when its own last byte has crossed the wire, not with the last line
    // written together with it: the far end answers a line while the next is still on its way,
    // which keeps a sender's stream of short lines back to back on the wire.
    double start = qMax(nowMs(), wireFreeMs);
    int from = 0;
    while (from < chunk.size()) {
        const int end = chunk.indexOf('\n', from);
        const int size = (end < 0 ? chunk.size() : end + 1) - from;
        start += bytesPerSecond > 0 ? size * 1000.0 / bytesPerSecond : 0.0;
        onWire.enqueue({chunk.mid(from, size), start});
        from += size;
    }
    wireFreeMs = start;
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
