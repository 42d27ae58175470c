/*
 * Work runs on a lazily created pool, which a Qt post routine drains.
 */
#include "vantrell/grbl/WorkPool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {

Q_GLOBAL_STATIC(QThreadPool, pool)

void waitForWork()
{
    pool()->waitForDone();
}

} // namespace

QThreadPool* WorkPool::instance()
{
    // The static initialiser registers the routine once, however many calls come.
    static const bool waitsAtTheEnd = (qAddPostRoutine(waitForWork), true);
    Q_UNUSED(waitsAtTheEnd)
    return pool();
}
