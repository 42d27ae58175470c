/*
 * Kills a child program, waits a bounded time, and leaves an unfinished process object to delete
 * itself.
 */
#include "vantrell/platform/ProgramKill.h"

#include <QObject>

bool ProgramKill::killAndWait(std::unique_ptr<QProcess>& process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return true;
    process->kill();
    if (process->waitForFinished(WaitMs))
        return true;
    // Deleted now, the process would wait for its program again.
    QProcess* left = process.release();
    // Without a parent, no other object's destruction deletes it early.
    left->setParent(nullptr);
    QObject::connect(left, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), left, &QObject::deleteLater);
    return false;
}
