#pragma once

#include "vantrell/grbl/states/BaseState.h"

class QTimer;

namespace GRBL {
namespace STATES {

// Waits for the user's unlock request; tells the facade on every entry. Entered after the link's
// own reset, it watches for that reset's answer: GRBL prints its banner within milliseconds of a
// reset, so a controller that has printed none after ResetAnswerLimitMs did not get the reset (it
// lost its power or its link just then) and may not have stopped: the status is told
// (Status::resetUnanswered). Counted in turns of a timer, not by the clock: a stalled event loop
// delays the turns and the reading of the banner alike.
class UserState : public BaseState
{
    Q_OBJECT
public:
    static constexpr int ResetAnswerLimitMs = 5000;
    static constexpr int WatchIntervalMs = 500;

    explicit UserState(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    void watchTurn();

    QTimer* resetWatch;
    int turns = 0;
};

} // namespace STATES
} // namespace GRBL
