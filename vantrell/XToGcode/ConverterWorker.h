#pragma once

#include <QFuture>

#include <atomic>
#include <functional>

// The worker of a converter that runs one job at a time on a thread of the global pool and
// reports the job's end itself, by a signal emitted from that thread. start() refuses a second
// job while one runs; the job calls finish() just before it reports its end, so a receiver of
// that report may start the next job at once. The owner calls wait() first in its destructor,
// so no job outlives the object it writes into.
class ConverterWorker
{
public:
    ConverterWorker() = default;
    ConverterWorker(const ConverterWorker&) = delete;
    ConverterWorker& operator=(const ConverterWorker&) = delete;
    ~ConverterWorker() { wait(); }

    // Runs `job` on the global pool and returns true; returns false, running nothing, while a job
    // runs (from start() until its finish()).
    bool start(std::function<void()> job);
    // Called by the job right before it reports its end.
    void finish() { running = false; }
    bool isRunning() const { return running; }
    // Returns when the last job has returned, its report included.
    void wait() { future.waitForFinished(); }

private:
    QFuture<void> future;
    std::atomic<bool> running{false};
};
