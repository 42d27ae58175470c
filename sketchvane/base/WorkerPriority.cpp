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
    // On Linux the niceness is the thread's own.
    const auto thread = id_t(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        setpriority(PRIO_PROCESS, thread, std::min(LowestNiceness, now + StepsBelow));
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}
