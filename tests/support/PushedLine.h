#pragma once

// Pushes a feedback line from the simulated controller and waits until a transport has passed it
// on. Right after its port opens the serial transport drops what arrives, as bytes from before the
// opening: lines are pushed until one comes through, then, when more than one went out, one more,
// which none pushed before can follow. So once it returns true, everything the simulator sent
// before has been handled.
#include "tests/support/GrblSimulator.h"
#include "tests/support/TimeFactor.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QTest>

namespace GrblSim {

// info: the lines the transport has passed on so far; markers: the number of the last marker
// pushed ("[MSG:marker N]"), counted on.
inline bool pushUntilPassedOn(GrblSimulator& sim, const QStringList& info, int& markers)
{
    // How long a pushed line may take to come through, and how often one is pushed before the
    // transport is taken for deaf.
    constexpr int WaitMs = 200;
    constexpr int Pushes = 100;
    const auto marker = [](int number) { return QStringLiteral("[MSG:marker %1]").arg(number); };
    const auto arrivedSince = [&](int first) {
        for (int number = first; number <= markers; ++number) {
            if (info.contains(marker(number)))
                return true;
        }
        return false;
    };
    // Keeps the event loop running, which the simulator shares.
    const auto waitFor = [&](int first, int ms) {
        const QDeadlineTimer deadline(ms);
        while (!arrivedSince(first) && !deadline.hasExpired())
            QTest::qWait(5);
        return arrivedSince(first);
    };
    const int first = markers + 1;
    for (int pushed = 0; !arrivedSince(first); ++pushed) {
        if (pushed == Pushes)
            return false;
        sim.sendLine(marker(++markers).toUtf8());
        waitFor(first, WaitMs * TestTiming::factor());
    }
    if (markers == first)
        return true;
    sim.sendLine(marker(++markers).toUtf8());
    return waitFor(markers, TestTiming::Timeout);
}

} // namespace GrblSim
