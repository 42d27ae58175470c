#pragma once

#include <algorithm>

namespace GRBL {
namespace STATES {

// Counts the status queries a controller leaves unanswered, and tells when it is to be given up.
// GRBL 1.1 answers a query within milliseconds; its longest silences are a homing cycle, which
// sends no report until it ends and is given as long as the machine's travel and homing rates
// need (Status::homingLimitMs), and EEPROM writes (settings, G10 L2/L20, G28.1, G30.1, "$RST="),
// which hold it well under a second. Counted in queries, not timed: a stalled event loop delays
// the queries and the reading of their answers alike.
class ControllerSilence
{
public:
    // Queries left unanswered for this long mean a controller that has stopped answering with
    // its port still open.
    static constexpr int SilenceLimitMs = 5000;

    // HomingOverdue: a homing has outlasted its bound. It is said once; the machine may still be
    // moving, so the link is kept and the queries go on.
    enum Verdict { Waiting, Silent, HomingOverdue };

    explicit ControllerSilence(int queryIntervalMs) : interval(queryIntervalMs) {}

    // A new wait begins: nothing is counted yet.
    void begin()
    {
        unanswered = 0;
        homingQueries = 0;
    }
    // A status report came. It does not restart a homing's bound: GRBL reports nothing while it
    // homes, so a report then shows a controller that is not homing (one that restarted, say).
    void answered() { unanswered = 0; }
    // A query was written outside the regular ones (on entering a wait): the silence is counted
    // from it, unless an earlier query is still unanswered.
    void queried() { unanswered = std::max(unanswered, 1); }
    // A query is about to be written; homing: a homing line waits for its answer. Silent: the
    // controller is given up instead.
    Verdict query(bool homing, int homingLimitMs)
    {
        if (homing) {
            unanswered = 0;
            return ++homingQueries == homingLimitMs / interval + 1 ? HomingOverdue : Waiting;
        }
        homingQueries = 0;
        if (unanswered >= SilenceLimitMs / interval)
            return Silent;
        ++unanswered;
        return Waiting;
    }

private:
    int interval;
    int unanswered = 0;
    int homingQueries = 0;
};

} // namespace STATES
} // namespace GRBL
