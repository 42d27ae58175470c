#pragma once

#include "vantrell/platform/ProcessorTimeLimit.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class QJSEngine;

// Stops a script that runs too long. Between arm() and disarm(), both called by the thread that
// evaluates, a thread of its own watches that thread's processor time; when the script has used
// more than the limit, it interrupts the engine, so that the evaluation returns. Other programs'
// load makes a script take longer by the clock, not by this measure. A script that stands still
// without using the processor is interrupted when the clock has passed
// ProcessorTimeLimit::WallClockFactor times the limit. disarm() tells whether the engine was
// interrupted and makes it usable again.
class ScriptWatchdog
{
public:
    ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit);
    ~ScriptWatchdog();

    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    void arm();
    // True when the engine had to be interrupted since arm().
    bool disarm();

private:
    void watch();

    QJSEngine& engine;
    ProcessorTimeLimit limit;
    const std::chrono::milliseconds wallClock;
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t round = 0; // counts arm() calls, so a new evaluation gets a fresh deadline
    bool armed = false;
    bool fired = false;
    bool stopping = false;
    // The evaluating thread's processor clock and its reading at arm(), and the wall clock then.
    clockid_t evaluating{};
    qint64 startNs = 0;
    std::chrono::steady_clock::time_point armedAt;
    std::thread thread; // last: starts once the state above exists
};
