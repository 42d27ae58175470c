/*
 * Keeps the turn, the time of the last one and the nesting flag per thread, so threads need no
 * lock between them. Setting a turn restarts the clock, so the first one runs TurnMs later at the
 * earliest.
 */
#include "sketchvane/base/GuiBreath.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
thread_local GuiBreath::Turn current;
thread_local Clock::time_point lastTurn;

} // namespace

thread_local GuiBreath::Turn* GuiBreath::turn = nullptr;
thread_local unsigned GuiBreath::ticks = 0;
thread_local bool GuiBreath::turning = false;

GuiBreath::Turn GuiBreath::setTurn(Turn next)
{
    Turn previous = std::move(current);
    current = std::move(next);
    // Null for an empty turn, which ends the inline checks at once.
    turn = current ? &current : nullptr;
    lastTurn = Clock::now();
    return previous;
}

void GuiBreath::turnIfDue()
{
    if (turning || Clock::now() - lastTurn < std::chrono::milliseconds(TurnMs))
        return;
    turning = true;
    // A copy: the turn may set another one.
    const Turn running = current;
    running();
    turning = false;
    // Taken after the turn, so its own duration does not count towards the next wait.
    lastTurn = Clock::now();
}
