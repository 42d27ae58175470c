#include "vantrell/jobs/ScriptWatchdog.h"

#include <QJSEngine>

#include <algorithm>

namespace {

// The watcher looks again at least this much later: a thread that gets a small share of its
// processor would otherwise be looked at ever more often as it nears its limit.
constexpr std::chrono::milliseconds kScriptWatchMinimumWait{20};

} // namespace

ScriptWatchdog::ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit)
    : engine(engine), limit(limit.count()), wallClock(limit * ProcessorTimeLimit::WallClockFactor),
      thread([this] { watch(); })
{
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void ScriptWatchdog::arm()
{
    const clockid_t clock = ProcessorTimeLimit::threadClock();
    const qint64 now = ProcessorTimeLimit::threadNs(clock);
    {
        std::lock_guard<std::mutex> lock(mutex);
        armed = true;
        fired = false;
        ++round;
        evaluating = clock;
        startNs = now;
        armedAt = std::chrono::steady_clock::now();
        limit.restart();
    }
    changed.notify_all();
}

bool ScriptWatchdog::disarm()
{
    bool interrupted;
    {
        std::lock_guard<std::mutex> lock(mutex);
        armed = false;
        interrupted = fired;
        fired = false;
    }
    changed.notify_all();
    // Disarmed, the watcher can no longer fire for this round.
    if (interrupted)
        engine.setInterrupted(false);
    return interrupted;
}

void ScriptWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        if (!armed || fired) {
            changed.wait(lock);
            continue;
        }
        // Read under the lock while armed: the evaluating thread is inside the evaluation, and
        // so alive, until its disarm() has taken the lock.
        limit.setUsedNs(std::max<qint64>(0, ProcessorTimeLimit::threadNs(evaluating) - startNs));
        const std::chrono::nanoseconds waited = std::chrono::steady_clock::now() - armedAt;
        if (limit.exceeded() || waited > wallClock) {
            engine.setInterrupted(true);
            fired = true;
            continue;
        }
        // One thread's processor time grows no faster than the clock: neither limit can be
        // passed before the nearer of the two.
        const std::chrono::nanoseconds processorLeft(limit.limitMs() * 1000000 - limit.usedNs() + 1);
        const std::chrono::nanoseconds clockLeft = wallClock - waited + std::chrono::nanoseconds(1);
        const std::chrono::nanoseconds next =
            std::max<std::chrono::nanoseconds>(std::min(processorLeft, clockLeft), kScriptWatchMinimumWait);
        const std::uint64_t watched = round;
        changed.wait_for(lock, next, [&] { return stopping || !armed || round != watched; });
    }
}
