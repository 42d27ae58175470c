#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// Long work on the GUI thread (reading a project, showing what was read) lets the window go on:
// it calls breathe() between its steps, which, while the work has set a turn on this thread,
// gives it a turn once TurnMs have passed since the last one. The turn handles the window's
// events; the work holds back what could change its data meanwhile (the user's input). Steps of
// a few microseconds call tick() instead, which looks at the clock only once in a while. Both
// cost nothing on threads without a turn, and a turn never starts inside another.
//
// A turn runs the window's events, paints among them, which call into libraries (Qt's image
// readers, the style, OpenGL) that take locks of their own: it is given only from the program's
// own code, never from inside a call of a library (a callback of an image reader, a paint
// device's), where such a lock may be held and the paint would wait for it for ever. Each place
// that gives turns says why none is held there; pictures, whose decoding runs inside a library,
// are decoded on worker threads, which have no turns.
class GuiBreath
{
public:
    using Turn = std::function<void()>;
    // The longest the work goes without a turn, as far as its steps allow.
    static constexpr int TurnMs = 25;

    // Sets the turn of the calling thread (an empty one ends them); the previous one is returned.
    static Turn setTurn(Turn turn);
    static void breathe()
    {
        if (turn)
            turnIfDue();
    }
    static void tick()
    {
        if (turn && (++ticks & TicksPerLook) == 0)
            turnIfDue();
    }
    // Waits under the guard until `ready` holds, the lock let go for each turn: for work of
    // another thread (one below the window's priority falls seconds behind on busy processors),
    // waited for where the caller holds no lock but this one.
    template <class Ready>
    static void waitGivingTurns(std::condition_variable& wakes, std::unique_lock<std::mutex>& guard, Ready ready)
    {
        while (!wakes.wait_for(guard, std::chrono::milliseconds(TurnMs), ready)) {
            guard.unlock();
            breathe();
            guard.lock();
        }
    }
    // Whether the calling thread is in a turn of long work: what runs then (a frame of the view)
    // asks for no more turns of its own, which would only hold the work back.
    static bool inTurn() { return turning; }

private:
    // The clock is looked at once in so many ticks.
    static constexpr unsigned TicksPerLook = 63;
    static void turnIfDue();

    static thread_local Turn* turn;
    static thread_local unsigned ticks;
    static thread_local bool turning;
};
