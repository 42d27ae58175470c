// ProgramMemoryLimit: the resident memory of a child program with its descendants, and the bound
// of the system that a BoundedProcess starts its program under.
#include "vantrell/platform/BoundedProcess.h"
#include "vantrell/platform/ProgramMemoryLimit.h"

#include <QProcess>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Holds 120 MB, written to, says so and waits until the program that started it is gone;
// `grandchild`: in a program it starts, which says so through it.
QStringList holdingProgram(bool grandchild)
{
    const QString holds = QStringLiteral("import os, time\nparent = os.getppid()\nheld = b'x' * 120000000\n"
                                         "print('held', flush=True)\nwhile os.getppid() == parent:\n    time.sleep(0.05)\n");
    if (!grandchild)
        return {QStringLiteral("-c"), holds};
    return {QStringLiteral("-c"),
            QStringLiteral("import subprocess, sys\nsubprocess.run([sys.executable, '-c', '''%1'''])\n").arg(holds)};
}

} // namespace

class TestProgramMemoryLimit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programWithItsDescendants_data();
    void programWithItsDescendants();
    void boundedBySystem_data();
    void boundedBySystem();
    void outOfMemoryInTheProgramsWords_data();
    void outOfMemoryInTheProgramsWords();
};

void TestProgramMemoryLimit::programWithItsDescendants_data()
{
    QTest::addColumn<bool>("grandchild");
    QTest::newRow("the program itself") << false;
    QTest::newRow("a program it started") << true;
}

void TestProgramMemoryLimit::programWithItsDescendants()
{
    QFETCH(bool, grandchild);
    QProcess program;
    program.start(QStringLiteral("/usr/bin/python3"), holdingProgram(grandchild));
    QVERIFY(program.waitForStarted());
    QVERIFY(QTest::qWaitFor([&program] { return program.canReadLine(); }, 60000));
    QCOMPARE(program.readLine(), QByteArray("held\n"));
    ProgramMemoryLimit under(100000000);
    ProgramMemoryLimit over(500000000);
    QVERIFY(under.lookAtProgram(program.processId()));
    QVERIFY(!over.lookAtProgram(program.processId()));
    QVERIFY2(under.largestBytes() >= 120000000, qPrintable(QString::number(under.largestBytes())));
    program.kill();
    program.waitForFinished();
    QCOMPARE(ProgramMemoryLimit::processTreeBytes(program.processId()), qint64(-1));
}

void TestProgramMemoryLimit::boundedBySystem_data()
{
    QTest::addColumn<bool>("spawned"); // bounded once started, not in the child before it runs
    QTest::newRow("in the child before it runs") << false;
    QTest::newRow("once it has started") << true;
}

void TestProgramMemoryLimit::boundedBySystem()
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("A build with the address sanitizer bounds its children by looks alone");
#endif
#endif
    QFETCH(bool, spawned);
    // Room for 500 MB reserved at once, untouched, once a line comes: beyond twice a limit of
    // 200 MB, so the system refuses it before any look could see it resident.
    BoundedProcess program(spawned ? 0 : 200000000);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-c"), QStringLiteral("import sys\nsys.stdin.readline()\nbytearray(500000000)\n")});
    QVERIFY(program.waitForStarted());
    if (spawned)
        ProgramMemoryLimit::boundProcess(program.processId(), 200000000);
    program.write("go\n");
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 1);
    const QByteArray output = program.readAll();
    QVERIFY2(ProgramMemoryLimit::saysOutOfMemory(output), output.constData());
}

void TestProgramMemoryLimit::outOfMemoryInTheProgramsWords_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("outOfMemory");
    QTest::newRow("Python") << QByteArray("Traceback (most recent call last):\n  ...\nMemoryError\n") << true;
    QTest::newRow("C++") << QByteArray("terminate called after throwing an instance of 'std::bad_alloc'\n") << true;
    QTest::newRow("C library") << QByteArray("cannot map: Cannot allocate memory\n") << true;
    QTest::newRow("another error") << QByteArray("RecursionError: maximum recursion depth exceeded\n") << false;
}

void TestProgramMemoryLimit::outOfMemoryInTheProgramsWords()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, outOfMemory);
    QCOMPARE(ProgramMemoryLimit::saysOutOfMemory(output), outOfMemory);
}

TEST_GUILESS_MAIN(TestProgramMemoryLimit)
#include "tst_ProgramMemoryLimit.moc"
