#include "vantrell/platform/AbandonableThread.h"

#include "vantrell/platform/ProcessorTimeLimit.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

struct AbandonableThread::State
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    // The thread's processor time when its work returned.
    qint64 endNs = 0;
    // The thread's id for the scheduler; 0 until it runs.
    pid_t tid = 0;
    // The thread's processor time clock, valid until its work has returned.
    clockid_t clock = 0;
    bool haveClock = false;
    bool abandoned = false;
};

namespace {

// SCHED_IDLE: the thread runs only when no other thread of the machine wants a processor. A
// thread may always lower its own policy; failing that it keeps its priority.
void runAtIdlePriority(pid_t tid)
{
    const sched_param param{};
    sched_setscheduler(tid, SCHED_IDLE, &param);
}

} // namespace

AbandonableThread::AbandonableThread(std::function<void()> work) : state(std::make_shared<State>())
{
    thread = std::thread([state = state, work = std::move(work)] {
        {
            const std::lock_guard<std::mutex> lock(state->mutex);
            state->tid = gettid();
            // Given up before it ran.
            if (state->abandoned)
                runAtIdlePriority(state->tid);
        }
        work();
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->endNs = ProcessorTimeLimit::threadNs();
        state->done = true;
        state->ended.notify_all();
    });
    const std::lock_guard<std::mutex> lock(state->mutex);
    state->haveClock = pthread_getcpuclockid(thread.native_handle(), &state->clock) == 0;
}

AbandonableThread::~AbandonableThread()
{
    if (thread.joinable())
        thread.join();
}

bool AbandonableThread::waitForEnd(int milliseconds)
{
    std::unique_lock<std::mutex> lock(state->mutex);
    return state->ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return state->done; });
}

qint64 AbandonableThread::processorNs() const
{
    const std::lock_guard<std::mutex> lock(state->mutex);
    if (state->done)
        return state->endNs;
    // While `done` is false under the lock the thread has not returned, so its clock is there.
    if (!state->haveClock || state->abandoned)
        return -1;
    return ProcessorTimeLimit::threadNs(state->clock);
}

void AbandonableThread::abandon()
{
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->abandoned = true;
        if (state->tid != 0 && !state->done)
            runAtIdlePriority(state->tid);
    }
    if (thread.joinable())
        thread.detach();
}
