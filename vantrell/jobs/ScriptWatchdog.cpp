#include "vantrell/jobs/ScriptWatchdog.h"

#include <QJSEngine>

ScriptWatchdog::ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit)
    : engine(engine), limit(limit), thread([this] { watch(); })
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
    {
        std::lock_guard<std::mutex> lock(mutex);
        armed = true;
        fired = false;
        ++round;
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
        const std::uint64_t watched = round;
        const bool finished = changed.wait_for(lock, limit, [&] { return stopping || !armed || round != watched; });
        if (!finished) {
            engine.setInterrupted(true);
            fired = true;
        }
    }
}
