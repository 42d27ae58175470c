// ProgramStandstill on real child programs: one that waits for nothing that comes, or is stopped,
// stands still once the window has passed; one that computes, has a child compute, or is starved
// by a busy processor never does.
#include "vantrell/platform/ProgramStandstill.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include "tests/support/StarvedProgram.h"
#include "tests/support/TestMain.h"

#include <csignal>
#include <unistd.h>

namespace {

// A shell in a process group of its own, which ends with all its members; in this program's
// session, whose share of the processors it takes (a session of its own would get a share of its
// own, beyond what a busy processor leaves the session).
class GroupedShell : public QProcess
{
protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

} // namespace

class TestProgramStandstill : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void standsStillOnlyWhenNeitherComputingNorStarved_data();
    void standsStillOnlyWhenNeitherComputingNorStarved();
};

void TestProgramStandstill::standsStillOnlyWhenNeitherComputingNorStarved_data()
{
    QTest::addColumn<QString>("script");
    // How the machine treats the program: "" as it comes, "stopped" (SIGSTOP), "starved" (it
    // gets about a seventieth of one busy processor).
    QTest::addColumn<QString>("treated");
    QTest::addColumn<bool>("standsStill");
    QTest::newRow("waits for nothing that comes") << "sleep 600" << "" << true;
    QTest::newRow("waits for a child that waits") << "sleep 600 & wait" << "" << true;
    QTest::newRow("stopped while computing") << "while :; do :; done" << "stopped" << true;
    QTest::newRow("computes") << "while :; do :; done" << "" << false;
    QTest::newRow("waits for a child that computes") << "sh -c 'while :; do :; done' & wait" << "" << false;
    QTest::newRow("starved while computing") << "while :; do :; done" << "starved" << false;
}

void TestProgramStandstill::standsStillOnlyWhenNeitherComputingNorStarved()
{
    QFETCH(QString, script);
    QFETCH(QString, treated);
    QFETCH(bool, standsStill);
    const qint64 windowMs = 1000;
    StarvedProgram machine;
    QVERIFY(machine.started());
    GroupedShell child;
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QVERIFY(child.waitForStarted());
    const qint64 pid = child.processId();
    const auto endGroup = qScopeGuard([&child, pid] {
        ::kill(-pid_t(pid), SIGKILL);
        ::kill(-pid_t(pid), SIGCONT);
        child.waitForFinished();
    });
    if (treated == QLatin1String("stopped"))
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    if (treated == QLatin1String("starved"))
        QVERIFY(machine.starve(pid));

    ProgramStandstill standstill(windowMs);
    standstill.restart();
    QElapsedTimer clock;
    clock.start();
    if (standsStill) {
        QTRY_VERIFY_WITH_TIMEOUT(standstill.lookAtProgram(pid), 60000);
        QVERIFY(clock.elapsed() >= windowMs);
        return;
    }
    // Looked at until the clock has passed three windows: never still.
    while (!clock.hasExpired(3 * windowMs)) {
        QVERIFY2(!standstill.lookAtProgram(pid), qPrintable(QStringLiteral("still after %1 ms").arg(clock.elapsed())));
        QTest::qWait(100);
    }
}

TEST_GUILESS_MAIN(TestProgramStandstill)
#include "tst_ProgramStandstill.moc"
