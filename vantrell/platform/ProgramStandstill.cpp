#include "vantrell/platform/ProgramStandstill.h"

#include "vantrell/platform/ProcessorTimeLimit.h"

void ProgramStandstill::restart()
{
    still.start();
    demandThen = 0;
}

bool ProgramStandstill::lookAtProgram(qint64 pid)
{
    const qint64 demand = ProcessorTimeLimit::processTreeDemandNs(pid);
    if (demand < 0)
        return false;
    // A program of the tree has ended and taken its share with it: the count goes on from here,
    // the clock does not start again.
    if (demand < demandThen)
        demandThen = demand;
    if (demand - demandThen > window * 1000000 / TraceDivisor) {
        still.start();
        demandThen = demand;
        return false;
    }
    return still.hasExpired(window);
}
