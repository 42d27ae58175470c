#pragma once

// What the test program still has going: its threads, its child programs, the processor time it
// and its descendants have used, its resident memory. For tests of work that must stop costing
// once it is cancelled. Needs vantrell_processortime.
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTest>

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

// Memory freed that stays resident before it is used again: the address sanitizer's quarantine
// (256 MB unless ASAN_OPTIONS sets another), nothing in other builds. Resident memory that freed
// buffers may have raised is bounded by what the program holds plus this.
inline qint64 freedMemoryKeptBytes()
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 256LL * 1024 * 1024;
#endif
#elif defined(__SANITIZE_ADDRESS__)
    return 256LL * 1024 * 1024;
#endif
    return 0;
}

// Waits up to `timeoutMs` until the test program has no child program, no thread of it computes
// and it and its descendants together use less than a quarter of one processor. Looks every
// fifth of a second, not at each turn of the wait: under the sanitizers, reading the threads'
// states a hundred times a second would itself cost more than that quarter. False when that did
// not come, with what was still going at the last look in `going`.
inline bool settles(int timeoutMs, QString& going)
{
    const qint64 spanNs = 200 * 1000000LL;
    QElapsedTimer clock;
    clock.start();
    qint64 lastWallNs = 0;
    qint64 lastUsedNs = ProcessorTimeLimit::processTreeNs(getpid());
    int children = -1;
    int computing = -1;
    double used = -1.0;
    const bool settled = QTest::qWaitFor([&] {
        const qint64 wallNs = clock.nsecsElapsed();
        if (wallNs - lastWallNs < spanNs)
            return false;
        children = childPrograms();
        computing = computingThreads();
        const qint64 usedNs = ProcessorTimeLimit::processTreeNs(getpid());
        used = double(usedNs - lastUsedNs) / double(wallNs - lastWallNs);
        lastWallNs = wallNs;
        lastUsedNs = usedNs;
        return children == 0 && computing == 0 && used < 0.25;
    }, timeoutMs);
    going = QStringLiteral("%1 child programs, %2 threads computing, %3 of a processor used")
                .arg(children)
                .arg(computing)
                .arg(used, 0, 'f', 2);
    return settled;
}

} // namespace ProgramActivity
