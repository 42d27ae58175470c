// AbandonableThread: its owner waits for the work and reads its processor time; a thread given
// up leaves its owner at once and runs on at the idle priority until its work returns.
#include "vantrell/platform/AbandonableThread.h"
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QTest>
#include "tests/support/TestMain.h"

#include <atomic>
#include <functional>
#include <memory>

#include <sched.h>

namespace {

// What a test's work shares with the test; held by both, since a thread given up outlives its
// owner.
struct Shared
{
    std::atomic<bool> release{false};
    std::atomic<bool> done{false};
    std::atomic<int> policy{-1};
};

// Keeps a processor busy until the work is released, then notes its scheduling policy.
std::function<void()> busyUntilReleased(const std::shared_ptr<Shared>& shared)
{
    return [shared] {
        while (!shared->release) {
        }
        shared->policy = sched_getscheduler(0);
        shared->done = true;
    };
}

} // namespace

class TestAbandonableThread : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownerCountsTheProcessorTime();
    void givenUpThreadLeavesAtOnceAndRunsOnAtIdlePriority();
    void ownerWaitsForWorkNotGivenUp();
};

void TestAbandonableThread::ownerCountsTheProcessorTime()
{
    // While the work keeps a processor busy its time grows; once it has returned, the time it
    // ended with stays.
    const auto shared = std::make_shared<Shared>();
    AbandonableThread thread(busyUntilReleased(shared));
    QVERIFY(!thread.waitForEnd(10));
    const qint64 first = thread.processorNs();
    QVERIFY(first >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(thread.processorNs() > first + 50000000, 60000);
    shared->release = true;
    QTRY_VERIFY_WITH_TIMEOUT(thread.waitForEnd(10), 60000);
    const qint64 end = thread.processorNs();
    QVERIFY(end > first + 50000000);
    QCOMPARE(thread.processorNs(), end);
    // The work ran at the priority of its owner.
    QCOMPARE(shared->policy.load(), SCHED_OTHER);
}

void TestAbandonableThread::givenUpThreadLeavesAtOnceAndRunsOnAtIdlePriority()
{
    const auto shared = std::make_shared<Shared>();
    {
        AbandonableThread thread(busyUntilReleased(shared));
        QVERIFY(!thread.waitForEnd(10));
        thread.abandon();
        // Leaving the scope does not wait for the work, which has not returned.
    }
    QVERIFY(!shared->done);
    shared->release = true;
    QTRY_VERIFY_WITH_TIMEOUT(shared->done, 60000);
    QCOMPARE(shared->policy.load(), SCHED_IDLE);
}

void TestAbandonableThread::ownerWaitsForWorkNotGivenUp()
{
    const auto shared = std::make_shared<Shared>();
    shared->release = true;
    {
        AbandonableThread thread(busyUntilReleased(shared));
    }
    QVERIFY(shared->done);
}

TEST_GUILESS_MAIN(TestAbandonableThread)
#include "tst_AbandonableThread.moc"
