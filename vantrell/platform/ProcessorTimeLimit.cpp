#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <algorithm>

#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace {

QString& processesFolder()
{
    static QString folder = QStringLiteral("/proc");
    return folder;
}

// The folder of the process `pid`: /proc/<pid>.
QString processFolder(qint64 pid)
{
    return processesFolder() + QLatin1Char('/') + QString::number(pid);
}

// What /proc/<pid>/stat says of a process's processor time, in clock ticks: its own, and that of
// the children it has waited for.
struct StatTicks
{
    qint64 own = -1;
    qint64 waited = -1;
};

// /proc/<pid>/stat: "pid (name) state ppid …"; the name may hold blanks and brackets, so the
// fields are counted from the last ")". After it, field 3 (state) comes first; utime and stime
// are fields 14 and 15, cutime and cstime 16 and 17.
StatTicks statTicks(const QByteArray& stat)
{
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    // fields[0] is field 3.
    if (fields.size() < 15)
        return {};
    const auto field = [&fields](int number) { return fields.at(number - 3).toLongLong(); };
    return {field(14) + field(15), field(16) + field(17)};
}

QByteArray readProcFile(const QString& path)
{
    QFile file(path);
    // Files of /proc report a size of 0: read until the end.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A chain of programs deeper than this is no converter's.
constexpr int kMaxTreeDepth = 32;

// The live children of the process whose /proc folder is `dir`, started by any of its threads.
QList<qint64> childrenOf(const QString& dir, int depth)
{
    QList<qint64> children;
    if (depth > kMaxTreeDepth)
        return children;
    const QStringList tasks = QDir(dir + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        const QList<QByteArray> pids =
            readProcFile(dir + QStringLiteral("/task/") + task + QStringLiteral("/children")).simplified().split(' ');
        for (const QByteArray& child : pids) {
            bool ok = false;
            const qint64 childPid = child.toLongLong(&ok);
            if (ok)
                children << childPid;
        }
    }
    return children;
}

// The ticks of `pid` and of its live descendants; -1 when `pid` is gone.
qint64 treeTicks(qint64 pid, int depth)
{
    const QString dir = processFolder(pid);
    const QString statPath = dir + QStringLiteral("/stat");
    // A child that its parent waits for while the tree is read takes its ticks from its own file
    // into its parent's: read before that, the parent misses them; after, they would count twice.
    // The parent is read again after its children, and the reading repeated when what it has
    // waited for has grown in between.
    constexpr int Attempts = 8;
    for (int attempt = 1;; ++attempt) {
        const StatTicks before = statTicks(readProcFile(statPath));
        if (before.own < 0)
            return -1;
        qint64 children = 0;
        for (qint64 child : childrenOf(dir, depth))
            children += std::max<qint64>(0, treeTicks(child, depth + 1));
        const StatTicks after = statTicks(readProcFile(statPath));
        if (after.own < 0)
            return -1;
        if (after.waited == before.waited)
            return after.own + after.waited + children;
        // Still moving after several readings: with the parent as it was before its children,
        // a child waited for meanwhile is missed once, never counted twice; the next look finds
        // it in its parent.
        if (attempt == Attempts)
            return before.own + before.waited + children;
    }
}

qint64 ticksToNs(qint64 ticks)
{
    static const qint64 ticksPerSecond = sysconf(_SC_CLK_TCK);
    return ticks * (1000000000 / ticksPerSecond);
}

// What the thread whose /proc folder is `dir` has asked of the processors, added to `demand`.
// /proc/<thread>/schedstat reads "<run> <waited> <slices>", "0 0 0" on a system that does not keep
// it: then only the thread's processor time counts. /proc/<thread>/stat's state is "R" while it
// runs or is ready to.
void addThreadDemand(const QString& dir, ProcessorTimeLimit::Demand& demand)
{
    const QByteArray stat = readProcFile(dir + QStringLiteral("/stat"));
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return;
    demand.ready += stat.mid(nameEnd + 2, 1) == "R";
    const QList<QByteArray> fields = readProcFile(dir + QStringLiteral("/schedstat")).simplified().split(' ');
    if (fields.size() >= 3 && fields.at(2) != "0")
        demand.ns += fields.at(0).toLongLong() + fields.at(1).toLongLong();
    else
        demand.ns += ticksToNs(std::max<qint64>(0, statTicks(stat).own));
}

void addTreeDemand(qint64 pid, int depth, ProcessorTimeLimit::Demand& demand)
{
    const QString dir = processFolder(pid);
    for (const QString& task : QDir(dir + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        addThreadDemand(dir + QStringLiteral("/task/") + task, demand);
    for (qint64 child : childrenOf(dir, depth))
        addTreeDemand(child, depth + 1, demand);
}

void addTreeFolders(qint64 pid, int depth, QStringList& folders)
{
    const QString dir = processFolder(pid);
    folders << dir;
    for (qint64 child : childrenOf(dir, depth))
        addTreeFolders(child, depth + 1, folders);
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

bool ProcessorTimeLimit::lookAtProgram(qint64 pid)
{
    const qint64 ns = processTreeNs(pid);
    if (ns >= 0)
        setUsedNs(ns);
    return exceeded();
}

quint64 ProcessorTimeLimit::nextGeneration()
{
    static std::atomic<quint64> generations{0};
    return ++generations;
}

qint64 ProcessorTimeLimit::threadNs()
{
    return threadNs(CLOCK_THREAD_CPUTIME_ID);
}

clockid_t ProcessorTimeLimit::threadClock()
{
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    // CLOCK_THREAD_CPUTIME_ID names the clock of whichever thread reads it: another thread needs
    // this thread's own.
    pthread_getcpuclockid(pthread_self(), &clock);
    return clock;
}

qint64 ProcessorTimeLimit::threadNs(clockid_t clock)
{
    timespec time{};
    if (clock_gettime(clock, &time) != 0)
        return -1;
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

qint64 ProcessorTimeLimit::processTreeNs(qint64 pid)
{
    const qint64 ticks = treeTicks(pid, 0);
    return ticks < 0 ? -1 : ticksToNs(ticks);
}

ProcessorTimeLimit::Demand ProcessorTimeLimit::processTreeDemand(qint64 pid)
{
    if (!QFileInfo::exists(processFolder(pid) + QStringLiteral("/task")))
        return {};
    Demand demand;
    demand.ns = 0;
    addTreeDemand(pid, 0, demand);
    return demand;
}

QStringList ProcessorTimeLimit::processTreeFolders(qint64 pid)
{
    QStringList folders;
    if (QFileInfo::exists(processFolder(pid)))
        addTreeFolders(pid, 0, folders);
    return folders;
}

void ProcessorTimeLimit::setProcessesFolder(const QString& folder)
{
    processesFolder() = folder;
}
