#include "sketchvane/base/WorkerPriority.h"

#include <QCoreApplication>
#include <QThread>

#ifdef Q_OS_LINUX
#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Niceness steps above the program's: a worker's share of a processor against the GUI thread's
// is then about four fifths, and the GUI thread's wake-ups come before it. More would starve the
// work itself beside other programs' work, which runs at the program's own niceness: at three
// steps, a project of 2 GB read beside a busy test run took more than five minutes.
const int StepsBelow = 1;
const int LowestNiceness = 19;

} // namespace

void runBelowGui()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return;
    lowered = true;
#ifdef Q_OS_LINUX
    // On Linux the niceness is the thread's own, and a thread starts with its creator's. The step
    // is taken from the program's niceness (its main thread's, whose id is the process id), never
    // from the thread's own: a thread that a lowered worker started (the reader's parsing threads,
    // pool threads started from a worker) would otherwise go a step lower with every generation,
    // down to where a busy machine leaves it next to no processor at all.
    errno = 0;
    const int program = getpriority(PRIO_PROCESS, id_t(getpid()));
    if (errno != 0)
        return;
    const auto thread = id_t(syscall(SYS_gettid));
    const int now = getpriority(PRIO_PROCESS, thread);
    const int below = std::min(LowestNiceness, program + StepsBelow);
    if (errno == 0 && now < below)
        setpriority(PRIO_PROCESS, thread, below);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}
