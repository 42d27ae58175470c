// WatchedProgram with real child programs (small shell scripts): its input handed over and its
// output taken whole, larger than the pipes both ways and through small rooms, also when every
// wait is up at once, as on a busy machine where the program ends between two looks; its exit
// code told; a program that ends without reading its input leaves this one going; a program that
// never ends killed, leaving no child behind; the environment it is given, and only that.
#include "tests/support/ProgramActivity.h"
#include "tests/vantrell/XToGcode/ProcessAlive.h"
#include "vantrell/XToGcode/WatchedProgram.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"

#include <algorithm>

namespace {

// A shell script `body` in `dir`, ready to run; its absolute path.
QString script(const QTemporaryDir& dir, const QByteArray& body)
{
    const QString path = dir.filePath(QStringLiteral("program.sh"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + '\n') < 0)
        return QString();
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Waits for the program's end `waitMs` at a time, taking its output into rooms of `roomBytes`;
// what it wrote.
QByteArray outputUntilEnd(WatchedProgram& program, int waitMs, int roomBytes)
{
    QByteArray output;
    QByteArray room(roomBytes, Qt::Uninitialized);
    const auto giveRoom = [&room](qint64* bytes) {
        *bytes = room.size();
        return room.data();
    };
    const auto take = [&](qint64 bytes) {
        output.append(room.constData(), int(bytes));
        return true;
    };
    while (!program.waitForEnd(waitMs, giveRoom, take)) {
    }
    return output;
}

} // namespace

class TestWatchedProgram : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outputTakenWhole_data();
    void outputTakenWhole();
    void exitCodeTold();
    void environmentGiven();
    void programThatNeverEndsKilled();
};

void TestWatchedProgram::outputTakenWhole_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("roomBytes");
    QByteArray large(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    for (int i = 0; i < large.size(); ++i)
        large[i] = char('A' + i % 23);
    QTest::newRow("a line") << QByteArray("G21\n") << 50 << 65536;
    QTest::newRow("a line, every wait up at once") << QByteArray("G21\n") << 0 << 65536;
    QTest::newRow("more than the pipes hold") << large << 50 << 65536;
    QTest::newRow("more than the pipes hold, every wait up at once") << large << 0 << 65536;
    QTest::newRow("more than the pipes hold, small rooms") << large << 50 << 1000;
    QTest::newRow("no input") << QByteArray() << 50 << 65536;
}

void TestWatchedProgram::outputTakenWhole()
{
    QFETCH(QByteArray, input);
    QFETCH(int, waitMs);
    QFETCH(int, roomBytes);
    QTemporaryDir dir;
    // Gives its input back, then a last line once the input has ended.
    const QString path = script(dir, "cat\nprintf 'M5\\n'");
    QVERIFY(!path.isEmpty());
    WatchedProgram program;
    QVERIFY(program.start(path));
    QVERIFY(program.processId() > 0);
    program.setInput(input);
    QCOMPARE(outputUntilEnd(program, waitMs, roomBytes), input + "M5\n");
    QVERIFY(program.endedWell());
    QCOMPARE(program.processId(), qint64(0));
    QCOMPARE(program.processorNs(), qint64(-1));
}

void TestWatchedProgram::exitCodeTold()
{
    QTemporaryDir dir;
    WatchedProgram failing;
    QVERIFY(failing.start(script(dir, "exit 3")));
    failing.setInput(QByteArray());
    QCOMPARE(outputUntilEnd(failing, 50, 100), QByteArray());
    QVERIFY(!failing.endedWell());

    // Ends without reading its input, larger than the pipe holds: this program goes on.
    WatchedProgram early;
    QVERIFY(early.start(script(dir, "exit 0")));
    early.setInput(QByteArray(4 * 1024 * 1024, 'G'));
    QCOMPARE(outputUntilEnd(early, 50, 100), QByteArray());
    QVERIFY(early.endedWell());

    WatchedProgram missing;
    QVERIFY(!missing.start(dir.filePath(QStringLiteral("no such program"))));
    QVERIFY(!missing.endedWell());
    QCOMPARE(missing.processId(), qint64(0));
}

void TestWatchedProgram::environmentGiven()
{
    QTemporaryDir dir;
    const QString path = script(dir, "printf '%s|%s|%s' \"$JOB_SETTING\" \"${HOME-unset}\" \"$PATH\"");
    QVERIFY(!path.isEmpty());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("JOB_SETTING"), QStringLiteral("a=1:b=2 ü"));
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    WatchedProgram program;
    QVERIFY(program.start(path, environment));
    program.setInput(QByteArray());
    QCOMPARE(QString::fromUtf8(outputUntilEnd(program, 50, 100)), QStringLiteral("a=1:b=2 ü|unset|/usr/bin:/bin"));
    QVERIFY(program.endedWell());
}

void TestWatchedProgram::programThatNeverEndsKilled()
{
    const int childrenBefore = ProgramActivity::childPrograms();
    QTemporaryDir dir;
    const QString path = script(dir, "printf 'ring\\n'\nexec sleep 100000");
    qint64 pid = 0;
    {
        WatchedProgram program;
        QVERIFY(program.start(path));
        pid = program.processId();
        program.setInput(QByteArray());
        QByteArray output;
        char room[100];
        // It has written, and waits for ever.
        QVERIFY(QTest::qWaitFor(
            [&] {
                program.waitForEnd(
                    10,
                    [&room](qint64* bytes) {
                        *bytes = sizeof room;
                        return room;
                    },
                    [&](qint64 bytes) {
                        output.append(room, int(bytes));
                        return true;
                    });
                return output == "ring\n";
            },
            60000));
        QVERIFY(program.processorNs() >= 0);
        QVERIFY(processAlive(pid));
        // Its destructor kills it: nothing of it is left.
    }
    QVERIFY(!processAlive(pid));
    QCOMPARE(ProgramActivity::childPrograms(), childrenBefore);
}

TEST_GUILESS_MAIN(TestWatchedProgram)
#include "tst_WatchedProgram.moc"
