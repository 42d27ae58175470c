#include "vantrell/XToGcode/ConverterWorker.h"

#include "vantrell/grbl/WorkPool.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

bool ConverterWorker::start(std::function<void()> job)
{
    if (running.exchange(true))
        return false;
    // The previous job may still be returning from its report.
    future.waitForFinished();
    future = QtConcurrent::run(WorkPool::instance(), std::move(job));
    return true;
}
