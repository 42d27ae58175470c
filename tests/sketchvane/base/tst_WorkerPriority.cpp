// The priority of work on the global pool's threads: a step below the GUI thread's, and the
// program's own while the program quits (a WorkersAtGuiPriority lives), also on threads that
// ran lowered work before; lowered again once it has ended.
#include "sketchvane/base/WorkerPriority.h"

#include <QTest>
#include <QThreadPool>
#include "tests/support/TestMain.h"
#include <atomic>
#include <memory>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const int LowestNiceness = 19;

// The calling thread's niceness.
int ownNiceness()
{
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
}

const int NotYet = 100;

// The niceness a task on the global pool runs at, once it has said it runs below the GUI thread.
// Waited for through the event loop, not through the task's future, which could run the task on
// this thread.
int pooledNiceness()
{
    auto niceness = std::make_shared<std::atomic<int>>(NotYet);
    QThreadPool::globalInstance()->start([niceness] {
        runBelowGui();
        niceness->store(ownNiceness());
    });
    if (!QTest::qWaitFor([&niceness] { return niceness->load() != NotYet; }, 60000))
        return NotYet;
    return niceness->load();
}

} // namespace

class TestWorkerPriority : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pooledWorkRunsBelowGuiButNotWhileQuitting();
};

void TestWorkerPriority::pooledWorkRunsBelowGuiButNotWhileQuitting()
{
    const int program = ownNiceness();
    if (program >= LowestNiceness)
        QSKIP("the program already runs at the lowest priority");
    // Lowered work on the pool first: its threads stay lowered, and quitting must not run on them.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    for (int i = 0; i < threads; ++i)
        QCOMPARE(pooledNiceness(), program + 1);
    {
        const WorkersAtGuiPriority quitting;
        for (int i = 0; i < threads; ++i)
            QCOMPARE(pooledNiceness(), program);
    }
    for (int i = 0; i < threads; ++i)
        QCOMPARE(pooledNiceness(), program + 1);
    QCOMPARE(ownNiceness(), program);
}

TEST_GUILESS_MAIN(TestWorkerPriority)
#include "tst_WorkerPriority.moc"
