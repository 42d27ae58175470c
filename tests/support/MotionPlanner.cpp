/*
 * Runs queued blocks one after the other on a single-shot timer and works out the position on
 * request from the time elapsed. push starts a block that finds the queue empty; finishHead takes
 * it off when the timer fires and starts the next. A hold keeps the time already run in doneMs.
 */
#include "tests/support/MotionPlanner.h"

#include <cmath>

namespace GrblSim {

MotionPlanner::MotionPlanner(QObject* parent) : QObject(parent)
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &MotionPlanner::finishHead);
}

void MotionPlanner::push(Block block)
{
    if (blocks.isEmpty() && !held && block.durationMs <= 0) {
        resting = block.target;
        if (block.done)
            block.done();
        return;
    }
    blocks.enqueue(std::move(block));
    if (blocks.size() == 1)
        startHead();
}

void MotionPlanner::setHeld(bool on)
{
    if (held == on)
        return;
    held = on;
    if (blocks.isEmpty())
        return;
    if (held) {
        // Read before the timer stops, because elapsedMs adds the running time only while the
        // timer is active.
        doneMs = elapsedMs();
        timer.stop();
    } else {
        running.start();
        timer.start(qMax(0, int(std::ceil(blocks.head().durationMs - doneMs))));
    }
}

void MotionPlanner::clear()
{
    // position needs the head block, so it is read before the queue is emptied.
    resting = position();
    blocks.clear();
    timer.stop();
}

Axes MotionPlanner::position() const
{
    if (blocks.isEmpty())
        return resting;
    const Block& head = blocks.head();
    const double t = head.durationMs > 0 ? qBound(0.0, elapsedMs() / head.durationMs, 1.0) : 1.0;
    return lerp(resting, head.target, t);
}

void MotionPlanner::setPosition(const Axes& machine)
{
    Q_ASSERT(blocks.isEmpty());
    resting = machine;
}

void MotionPlanner::startHead()
{
    doneMs = 0;
    if (held)
        return;
    running.start();
    timer.start(qMax(0, int(std::ceil(blocks.head().durationMs))));
}

void MotionPlanner::finishHead()
{
    Block finished = blocks.dequeue();
    resting = finished.target;
    if (!blocks.isEmpty())
        startHead();
    // Called once the queue has moved on, so a callback that pushes finds this block gone.
    if (finished.done)
        finished.done();
    Q_EMIT blockFinished();
}

double MotionPlanner::elapsedMs() const
{
    return doneMs + (timer.isActive() ? double(running.nsecsElapsed()) / 1e6 : 0.0);
}

} // namespace GrblSim
