#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <algorithm>

#include <ctime>
#include <unistd.h>

namespace {

// /proc/<pid>/stat: "pid (name) state ppid …"; the name may hold blanks and brackets, so the
// fields are counted from the last ")". After it, field 3 (state) comes first; utime, stime,
// cutime and cstime are fields 14 to 17, in clock ticks.
qint64 ownAndWaitedTicks(const QByteArray& stat)
{
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    // fields[0] is field 3.
    if (fields.size() < 15)
        return -1;
    qint64 ticks = 0;
    for (int field = 14; field <= 17; ++field)
        ticks += fields.at(field - 3).toLongLong();
    return ticks;
}

QByteArray readProcFile(const QString& path)
{
    QFile file(path);
    // Files of /proc report a size of 0: read until the end.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ticks of `pid` and of its live descendants; -1 when `pid` is gone.
qint64 treeTicks(qint64 pid, int depth)
{
    const QString dir = QStringLiteral("/proc/%1").arg(pid);
    qint64 ticks = ownAndWaitedTicks(readProcFile(dir + QStringLiteral("/stat")));
    if (ticks < 0)
        return -1;
    // A chain of programs deeper than this is no converter's.
    if (depth > 32)
        return ticks;
    const QStringList tasks = QDir(dir + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        const QList<QByteArray> children =
            readProcFile(dir + QStringLiteral("/task/") + task + QStringLiteral("/children")).simplified().split(' ');
        for (const QByteArray& child : children) {
            bool ok = false;
            const qint64 childPid = child.toLongLong(&ok);
            if (ok)
                ticks += std::max<qint64>(0, treeTicks(childPid, depth + 1));
        }
    }
    return ticks;
}

} // namespace

bool ProcessorTimeLimit::look()
{
    // The calling thread's last look: at which work, and its processor time then.
    thread_local struct
    {
        const ProcessorTimeLimit* work = nullptr;
        quint64 generation = 0;
        qint64 ns = 0;
    } last;
    const qint64 now = threadNs();
    const quint64 current = generation;
    if (last.work == this && last.generation == current)
        addNs(now - last.ns);
    last.work = this;
    last.generation = current;
    last.ns = now;
    return exceeded();
}

qint64 ProcessorTimeLimit::threadNs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

qint64 ProcessorTimeLimit::processTreeNs(qint64 pid)
{
    const qint64 ticks = treeTicks(pid, 0);
    if (ticks < 0)
        return -1;
    static const qint64 ticksPerSecond = sysconf(_SC_CLK_TCK);
    return ticks * (1000000000 / ticksPerSecond);
}
