#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <thread>

// A thread for work with steps that cannot stop in the middle (one call of the polygon library
// can run for minutes on a detailed drawing). Its owner waits for it while watching for a reason
// to stop, and reads the processor time it has used, so that a limit counts it. An owner that
// stops waiting gives the thread up: it runs on at the lowest priority, which takes no processor
// time that other work wants, until its work returns; nobody waits for it. So the work must own
// everything it touches (hold it by shared pointer) and should end soon after its current step
// once it is told to stop (by a flag of its own).
class AbandonableThread
{
public:
    // Starts `work` on a new thread.
    explicit AbandonableThread(std::function<void()> work);
    // Waits for the work's end, unless the thread was given up.
    ~AbandonableThread();
    AbandonableThread(const AbandonableThread&) = delete;
    AbandonableThread& operator=(const AbandonableThread&) = delete;

    // Waits up to `milliseconds` for the work to return; true when it has.
    bool waitForEnd(int milliseconds);
    // The processor time the thread has used, in nanoseconds; -1 when it cannot be read (after
    // abandon()).
    qint64 processorNs() const;
    // Gives the thread up: it ends by itself, at the lowest priority.
    void abandon();

private:
    struct State;
    std::shared_ptr<State> state;
    std::thread thread;
};
