#include "vantrell/jobs/DelayState.h"

#include "vantrell/jobs/JobsLog.h"

DelayState::DelayState(int milliseconds, QState* parent) : ProjectState(parent)
{
    timer.setSingleShot(true);
    timer.setInterval(milliseconds);
    finishOn(&timer, &QTimer::timeout);
}

void DelayState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "DelayState::onEntry";
    timer.start();
}
