#pragma once

// What the test program still has going: its threads, its child programs, the processor time it
// and its descendants have used, its resident memory. For tests of work that must stop costing
// once it is cancelled. Needs vantrell_processortime.
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <unistd.h>

namespace ProgramActivity {

// The threads of the test program, this one included.
inline int threads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The threads of the test program that run or wait for a processor to run, the calling one not
// counted: threads that compute.
inline int computingThreads()
{
    int computing = 0;
    const QString self = QString::number(gettid());
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(QStringLiteral("/proc/self/task/") + task + QStringLiteral("/stat"));
        const QByteArray stat = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // "tid (name) state …": the name may hold blanks and brackets.
        const int nameEnd = stat.lastIndexOf(')');
        if (task != self && nameEnd >= 0 && stat.mid(nameEnd + 2, 1) == "R")
            ++computing;
    }
    return computing;
}

// The test program's child programs that are there (ended ones not yet waited for included).
inline int childPrograms()
{
    int children = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(QStringLiteral("/proc/self/task/") + task + QStringLiteral("/children"));
        const QByteArray pids = file.open(QIODevice::ReadOnly) ? file.readAll().simplified() : QByteArray();
        if (!pids.isEmpty())
            children += int(pids.split(' ').size());
    }
    return children;
}

// A field of /proc/self/status in bytes: "VmRSS", the resident memory, or "VmSize", the address
// space, where room reserved counts at once, touched or not; -1 when it cannot be read.
inline qint64 statusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

inline qint64 residentBytes()
{
    return statusBytes("VmRSS");
}

// Tells whether the test program and its descendants have stopped using processor time: each
// look compares the processor time with the last look's. A look changes what the next one says:
// call it once per check (QTest::qWaitFor), not from QTRY_VERIFY, which checks twice.
class QuietWatch
{
public:
    QuietWatch() : lastUsedNs(ProcessorTimeLimit::processTreeNs(getpid())) { clock.start(); }

    // True when, since the last look at least `spanMs` ago, all of them together used less than
    // a quarter of one processor; false before such a span has passed.
    bool quiet(int spanMs = 200)
    {
        const qint64 wallNs = clock.nsecsElapsed();
        if (wallNs - lastWallNs < qint64(spanMs) * 1000000)
            return false;
        const qint64 usedNs = ProcessorTimeLimit::processTreeNs(getpid());
        const bool result = usedNs - lastUsedNs < (wallNs - lastWallNs) / 4;
        lastWallNs = wallNs;
        lastUsedNs = usedNs;
        return result;
    }

private:
    qint64 lastUsedNs;
    QElapsedTimer clock;
    qint64 lastWallNs = 0;
};

} // namespace ProgramActivity
