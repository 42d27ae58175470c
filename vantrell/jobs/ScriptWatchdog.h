#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class QJSEngine;

// Stops a script that runs too long. Between arm() and disarm() a thread of its own watches the
// clock; when the time limit passes first, it interrupts the engine, so that the evaluation
// returns. disarm() tells whether that happened and makes the engine usable again.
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
    const std::chrono::milliseconds limit;
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t round = 0; // counts arm() calls, so a new evaluation gets a fresh deadline
    bool armed = false;
    bool fired = false;
    bool stopping = false;
    std::thread thread; // last: starts once the state above exists
};
