#include "vantrell/jobs/DelayState.h"

#include "vantrell/jobs/JobsLog.h"

DelayState::DelayState(int milliseconds, QState* parent) : ProjectState(parent)
{
    timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the step must never end before its time.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(milliseconds);
    finishOn(&timer, &QTimer::timeout);
}

void DelayState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "DelayState::onEntry";
    timer.start();
}
