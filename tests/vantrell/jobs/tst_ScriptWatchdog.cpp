// ScriptWatchdog: what ends a script is the processor time of the thread that evaluates it, not
// the clock; a script that stands still without using the processor is ended by the clock, at ten
// times the limit.
#include "vantrell/jobs/ScriptWatchdog.h"
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QElapsedTimer>
#include <QJSEngine>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

const std::chrono::milliseconds kWatchLimit{200};
const qint64 kWatchLimitNs = 200000000;

enum class Evaluation {
    // Works until the engine is interrupted.
    Busy,
    // Waits, using no processor time, until the clock has passed three limits.
    WaitsThreeLimits,
    // Waits, using no processor time, until the engine is interrupted.
    StandsStill,
};

} // namespace

Q_DECLARE_METATYPE(Evaluation)

class TestScriptWatchdog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void whatEndsAScript_data();
    void whatEndsAScript();
};

void TestScriptWatchdog::whatEndsAScript_data()
{
    QTest::addColumn<Evaluation>("evaluation");
    QTest::addColumn<bool>("interrupted");
    QTest::newRow("busy past its processor time") << Evaluation::Busy << true;
    QTest::newRow("waiting past the limit by the clock") << Evaluation::WaitsThreeLimits << false;
    QTest::newRow("standing still") << Evaluation::StandsStill << true;
}

void TestScriptWatchdog::whatEndsAScript()
{
    QFETCH(Evaluation, evaluation);
    QFETCH(bool, interrupted);
    QJSEngine engine;
    ScriptWatchdog watchdog(engine, kWatchLimit);
    // This thread evaluates.
    QElapsedTimer clock;
    clock.start();
    const qint64 start = ProcessorTimeLimit::threadNs();
    watchdog.arm();
    switch (evaluation) {
    case Evaluation::Busy:
        while (!engine.isInterrupted() && !clock.hasExpired(60000)) {
        }
        break;
    case Evaluation::WaitsThreeLimits:
        QVERIFY(QTest::qWaitFor([&] { return clock.hasExpired(3 * kWatchLimit.count()); }, 60000));
        break;
    case Evaluation::StandsStill:
        QVERIFY(QTest::qWaitFor([&] { return engine.isInterrupted(); }, 60000));
        break;
    }
    const qint64 used = ProcessorTimeLimit::threadNs() - start;
    const qint64 waited = clock.elapsed();
    QCOMPARE(watchdog.disarm(), interrupted);
    QVERIFY(!engine.isInterrupted());
    if (evaluation == Evaluation::Busy)
        QVERIFY2(used > kWatchLimitNs, qPrintable(QStringLiteral("after %1 ns").arg(used)));
    if (evaluation == Evaluation::StandsStill) {
        // Not before the clock's limit, and not for processor time it did not use.
        QVERIFY2(waited >= 10 * kWatchLimit.count(), qPrintable(QStringLiteral("after %1 ms").arg(waited)));
        QVERIFY2(used < kWatchLimitNs, qPrintable(QStringLiteral("%1 ns used").arg(used)));
    }

    // The next evaluation starts afresh.
    watchdog.arm();
    QVERIFY(!watchdog.disarm());
}

TEST_GUILESS_MAIN(TestScriptWatchdog)
#include "tst_ScriptWatchdog.moc"
