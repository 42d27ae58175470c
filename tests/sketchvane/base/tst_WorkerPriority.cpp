// Workers run one step of niceness below the program, however deep they were started: a thread
// started by the GUI thread, one started by a lowered worker and several generations further, a
// pool thread started from inside a worker, and the project reader's cutting and parsing threads
// (the parsing ones are started by the cutting one) while they read a text. The GUI thread keeps
// its niceness.
#include "sketchvane/base/WorkerPriority.h"
#include "sketchvane/base/XmlReader.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

const int LowestNiceness = 19;

int nicenessOf(qint64 thread)
{
    return getpriority(PRIO_PROCESS, id_t(thread));
}

int ownNiceness()
{
    return nicenessOf(qint64(syscall(SYS_gettid)));
}

// The program's niceness: its main thread's, whose id is the process id.
int programNiceness()
{
    return nicenessOf(qint64(getpid()));
}

// The niceness of a worker `generations` threads below the GUI thread, each of which lowered
// itself before starting the next.
int nicenessOfGeneration(int generations)
{
    int niceness = 0;
    std::thread worker([&] {
        runBelowGui();
        niceness = generations > 1 ? nicenessOfGeneration(generations - 1) : ownNiceness();
    });
    worker.join();
    return niceness;
}

// The threads of this process with the name, by id.
QList<qint64> threadsNamed(const QByteArray& name)
{
    QList<qint64> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            found << task.toLongLong();
    }
    return found;
}

} // namespace

class TestWorkerPriority : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workerIsOneStepBelowProgram_data();
    void workerIsOneStepBelowProgram();
    void poolThreadStartedByWorkerIsOneStepBelow();
    void readerThreadsAreOneStepBelow();
    void guiThreadKeepsItsNiceness();
};

void TestWorkerPriority::workerIsOneStepBelowProgram_data()
{
    QTest::addColumn<int>("generations");
    QTest::newRow("started by the GUI thread") << 1;
    QTest::newRow("started by a lowered worker") << 2;
    QTest::newRow("five generations down") << 5;
}

void TestWorkerPriority::workerIsOneStepBelowProgram()
{
    QFETCH(int, generations);
    QCOMPARE(nicenessOfGeneration(generations), qMin(LowestNiceness, programNiceness() + 1));
}

void TestWorkerPriority::poolThreadStartedByWorkerIsOneStepBelow()
{
    // A pool of its own, whose first thread is started by the worker that gives it the task, as
    // the packer's are by the worker that writes a project.
    QThreadPool pool;
    int niceness = 0;
    std::thread worker([&] {
        runBelowGui();
        niceness = QtConcurrent::run(&pool, [] {
                       runBelowGui();
                       return ownNiceness();
                   }).result();
    });
    worker.join();
    QCOMPARE(niceness, qMin(LowestNiceness, programNiceness() + 1));
}

void TestWorkerPriority::readerThreadsAreOneStepBelow()
{
    // The text comes in two pieces; the second waits until the threads reading the first, parts of
    // a hundred bytes, were looked at.
    QSemaphore looked;
    int pieces = 0;
    XmlReader reader(
        [&]() -> QByteArray {
            switch (pieces++) {
            case 0:
                return "<r>" + QByteArray("<a/>").repeated(200);
            case 1:
                looked.acquire();
                return "</r>";
            default:
                return QByteArray();
            }
        },
        XmlLimits{}, 100);
    {
        // The second piece comes however the checks end: a failed one returns at once, and the
        // reader, going, waits for its threads, one of which waits for that piece.
        const auto secondPiece = qScopeGuard([&looked] { looked.release(); });
        QTRY_VERIFY(!threadsNamed("xml parsing").isEmpty() && !threadsNamed("xml cutting").isEmpty());
        const int below = qMin(LowestNiceness, programNiceness() + 1);
        for (const qint64 thread : threadsNamed("xml cutting") + threadsNamed("xml parsing"))
            QCOMPARE(nicenessOf(thread), below);
    }
    int elements = 0;
    for (XmlReader::Token token = reader.readNext(); token != XmlReader::Token::EndDocument; token = reader.readNext()) {
        QVERIFY(token != XmlReader::Token::Invalid);
        elements += token == XmlReader::Token::StartElement;
    }
    QCOMPARE(elements, 201);
}

void TestWorkerPriority::guiThreadKeepsItsNiceness()
{
    const int before = ownNiceness();
    runBelowGui();
    QCOMPARE(ownNiceness(), before);
}

TEST_GUILESS_MAIN(TestWorkerPriority)
#include "tst_WorkerPriority.moc"
