#pragma once

#include "vantrell/grbl/WorkPool.h"

#include <QThreadPool>

#include <condition_variable>
#include <mutex>

// Holds every thread of a pool (the work pool unless another is named) until release() or the
// end of its scope, so that a job started on the pool meanwhile waits in the pool's queue: a test
// can look at a job that has surely not ended yet, however fast the machine and however the
// threads are scheduled. One gate at a time.
//
// The waiting tasks carry nothing: they meet the test's thread only through the state below and
// its standard mutex. Under ThreadSanitizer the gate stays open: the checker does not see Qt's
// hand-over of a task to a pool thread that had been waiting at the gate and reports the job's
// first reads as races; there a job runs many times slower than the two calls a test makes.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define POOL_GATE_OPEN
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define POOL_GATE_OPEN
#endif

class PoolGate
{
public:
#ifdef POOL_GATE_OPEN
    explicit PoolGate(QThreadPool* = WorkPool::instance()) : threads(0) {}
#else
    explicit PoolGate(QThreadPool* pool = WorkPool::instance()) : threads(pool->maxThreadCount())
    {
        {
            const std::lock_guard<std::mutex> lock(state().mutex);
            state().closed = true;
        }
        for (int i = 0; i < threads; ++i)
            pool->start([] { waitUntilOpen(); });
    }
#endif
    ~PoolGate() { release(); }
    PoolGate(const PoolGate&) = delete;
    PoolGate& operator=(const PoolGate&) = delete;

    // Opens the gate and returns once every waiting task has passed it.
    void release()
    {
        if (threads == 0)
            return;
        std::unique_lock<std::mutex> lock(state().mutex);
        state().closed = false;
        state().opened.notify_all();
        state().changed.wait(lock, [this] { return state().passed == threads; });
        state().passed = 0;
        threads = 0;
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable opened;
        std::condition_variable changed;
        bool closed = false;
        int passed = 0;
    };

    static State& state()
    {
        static State shared;
        return shared;
    }

    static void waitUntilOpen()
    {
        std::unique_lock<std::mutex> lock(state().mutex);
        state().opened.wait(lock, [] { return !state().closed; });
        ++state().passed;
        state().changed.notify_all();
    }

    int threads;
};
