// ProcessorTimeLimit: threads' processor time added up, a waiting thread counting nothing, and a
// child program's time with its descendants', which never falls while they come and go.
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include "tests/support/BusyPrograms.h"
#include "tests/support/TestMain.h"

#include <atomic>
#include <csignal>
#include <memory>
#include <new>
#include <vector>

class TestProcessorTimeLimit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void busyThreadsAddUp();
    void waitingThreadUsesNothing();
    void restartForgetsEarlierLooks();
    void newLimitWhereAnEarlierOneLay_data();
    void newLimitWhereAnEarlierOneLay();
    void childProgramWithItsDescendants_data();
    void childProgramWithItsDescendants();
    void neverFallsWhileChildrenComeAndGo();
};

void TestProcessorTimeLimit::busyThreadsAddUp()
{
    // Two threads work until the work is over its limit: the limit ends both once their shares
    // add up to it. Counted alone, each would run on to the whole limit by itself, twice as much.
    ProcessorTimeLimit limit(200);
    limit.restart();
    std::atomic<int> ended{0};
    std::atomic<qint64> worked{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back(QThread::create([&limit, &ended, &worked] {
            const qint64 start = ProcessorTimeLimit::threadNs();
            limit.look();
            while (!limit.look()) {
            }
            worked += ProcessorTimeLimit::threadNs() - start;
            ++ended;
        }));
        threads.back()->start();
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended.load(), 2, 60000);
    for (auto& thread : threads)
        thread->wait();
    QVERIFY(limit.exceeded());
    QVERIFY(limit.usedNs() > 200000000);
    // What both threads worked together: the limit, and at most one last round of looks of each
    // beyond it, far less than two limits.
    QVERIFY2(worked < 300000000, qPrintable(QStringLiteral("%1 ns").arg(worked.load())));
}

void TestProcessorTimeLimit::waitingThreadUsesNothing()
{
    // Busy programs load the machine while a thread of the work waits longer than the limit by
    // the clock: its processor time stays far below the limit.
    auto busy = std::make_unique<BusyPrograms>(4);
    ProcessorTimeLimit limit(100);
    limit.restart();
    QSemaphore go;
    std::atomic<bool> over{true};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        limit.look();
        go.acquire();
        over = limit.look();
    }));
    thread->start();
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(clock.hasExpired(500), 10000);
    go.release();
    thread->wait();
    busy.reset();
    QVERIFY(!over);
    QVERIFY(!limit.exceeded());
}

void TestProcessorTimeLimit::restartForgetsEarlierLooks()
{
    // A look of this thread before the restart belongs to the earlier work: the time between it
    // and the first look after the restart is not the new work's.
    ProcessorTimeLimit limit(50);
    limit.restart();
    limit.look();
    const qint64 start = ProcessorTimeLimit::threadNs();
    while (ProcessorTimeLimit::threadNs() - start < 100000000) {
    }
    limit.restart();
    QVERIFY(!limit.look());
    QCOMPARE(limit.usedNs(), qint64(0));
}

void TestProcessorTimeLimit::newLimitWhereAnEarlierOneLay_data()
{
    QTest::addColumn<bool>("restarted");
    QTest::newRow("each restarted") << true;
    QTest::newRow("neither restarted") << false;
}

void TestProcessorTimeLimit::newLimitWhereAnEarlierOneLay()
{
    // A converter made where an earlier one was destroyed, its work run on the same pooled thread:
    // the time that thread worked since its last look at the earlier work is not the new work's,
    // whether or not either limit was restarted after it was made. Each counts its own work.
    QFETCH(bool, restarted);
    const auto work = [](qint64 ns) {
        const qint64 start = ProcessorTimeLimit::threadNs();
        while (ProcessorTimeLimit::threadNs() - start < ns) {
        }
    };
    alignas(ProcessorTimeLimit) unsigned char storage[sizeof(ProcessorTimeLimit)];
    auto* earlier = new (storage) ProcessorTimeLimit(50);
    if (restarted)
        earlier->restart();
    QVERIFY(!earlier->look());
    work(30000000);
    QVERIFY(!earlier->look());
    QVERIFY2(earlier->usedNs() >= 30000000, qPrintable(QString::number(earlier->usedNs())));
    earlier->~ProcessorTimeLimit();
    work(100000000);
    auto* later = new (storage) ProcessorTimeLimit(50);
    QCOMPARE(static_cast<void*>(later), static_cast<void*>(earlier));
    if (restarted)
        later->restart();
    QVERIFY(!later->look());
    QCOMPARE(later->usedNs(), qint64(0));
    work(30000000);
    QVERIFY(!later->look());
    QVERIFY2(later->usedNs() >= 30000000 && later->usedNs() < 50000000, qPrintable(QString::number(later->usedNs())));
    later->~ProcessorTimeLimit();
}

void TestProcessorTimeLimit::childProgramWithItsDescendants_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("the child itself") << "while :; do :; done";
    // The child waits; its own child works.
    QTest::newRow("its child") << "sh -c 'while :; do :; done' & wait";
    // Its child works for 0.3 s of processor time and ends; the child waits for it, then sleeps.
    QTest::newRow("a child it has waited for")
        << "/usr/bin/python3 -c 'import time\nwhile time.process_time() < 0.3: pass'; sleep 600";
}

void TestProcessorTimeLimit::childProgramWithItsDescendants()
{
    QFETCH(QString, script);
    // In a process group of its own, which ends with all its members.
    QProcess child;
    child.start(QStringLiteral("/usr/bin/setsid"), {QStringLiteral("/bin/sh"), QStringLiteral("-c"), script});
    QVERIFY(child.waitForStarted());
    const auto endGroup = qScopeGuard([&child] {
        ::kill(-pid_t(child.processId()), SIGKILL);
        child.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(ProcessorTimeLimit::processTreeNs(child.processId()) > 200000000, 60000);
}

void TestProcessorTimeLimit::neverFallsWhileChildrenComeAndGo()
{
    // The child starts one short worker after the other and waits for each: every wait moves the
    // worker's time from its own file into the child's while the tree is being read. Read over and
    // over until the tree has used a second, the time never falls.
    QProcess child;
    child.start(QStringLiteral("/usr/bin/setsid"),
                {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                 QStringLiteral("while :; do sh -c 'i=0; while [ $i -lt 20000 ]; do i=$((i+1)); done'; done")});
    QVERIFY(child.waitForStarted());
    const auto endGroup = qScopeGuard([&child] {
        ::kill(-pid_t(child.processId()), SIGKILL);
        child.waitForFinished();
    });
    qint64 last = 0;
    QElapsedTimer clock;
    clock.start();
    while (last <= 1000000000) {
        const qint64 now = ProcessorTimeLimit::processTreeNs(child.processId());
        QVERIFY2(now >= last, qPrintable(QStringLiteral("%1 ns after %2 ns").arg(now).arg(last)));
        last = now;
        QVERIFY2(!clock.hasExpired(120000), "the child used less than a second in two minutes");
    }
}

TEST_GUILESS_MAIN(TestProcessorTimeLimit)
#include "tst_ProcessorTimeLimit.moc"
