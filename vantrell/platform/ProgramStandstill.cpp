#include "vantrell/platform/ProgramStandstill.h"

#include "vantrell/platform/ProcessorTimeLimit.h"

void ProgramStandstill::restart()
{
    still.start();
    demandThen = 0;
    readyBefore = false;
    unreadable = false;
}

bool ProgramStandstill::lookAtProgram(qint64 pid)
{
    const ProcessorTimeLimit::Demand demand = ProcessorTimeLimit::processTreeDemand(pid);
    // The clock has not been started again since the program's start, or since it last worked.
    unreadable = demand.ns < 0;
    if (unreadable)
        return still.hasExpired(window);
    // Ready to run at two looks in a row: a thread waits for a processor, a wait the system adds
    // only once it gets one. A thread that now and then reports how far the work is runs too
    // briefly to be seen ready twice in a row.
    const bool waitsForProcessor = demand.ready > 0 && readyBefore;
    readyBefore = demand.ready > 0;
    // A program of the tree has ended and taken its share with it: the count goes on from here,
    // the clock does not start again.
    if (demand.ns < demandThen)
        demandThen = demand.ns;
    if (waitsForProcessor || demand.ns - demandThen > window * 1000000 / TraceDivisor) {
        still.start();
        demandThen = demand.ns;
        return false;
    }
    return still.hasExpired(window);
}
