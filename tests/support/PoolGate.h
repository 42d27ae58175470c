#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

// Holds every thread of the global pool until release() or the end of its scope, so that a job
// started on the pool meanwhile waits in the pool's queue: a test can look at a job that has
// surely not ended yet, however fast the machine and however the threads are scheduled.
class PoolGate
{
public:
    PoolGate() : threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < threads; ++i)
            QThreadPool::globalInstance()->start([gate = gate] { gate->acquire(); });
    }
    ~PoolGate() { release(); }
    PoolGate(const PoolGate&) = delete;
    PoolGate& operator=(const PoolGate&) = delete;

    void release()
    {
        if (threads == 0)
            return;
        gate->release(threads);
        threads = 0;
    }

private:
    // Shared with the waiting tasks: a thread may still be leaving acquire() when the gate goes.
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    int threads;
};
