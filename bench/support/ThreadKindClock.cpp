#include "bench/support/ThreadKindClock.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <sys/syscall.h>
#include <unistd.h>

namespace Bench {

namespace {

// Short enough to miss little of a thread that ends; long enough to cost the program little.
const std::chrono::milliseconds LookEvery(5);

QByteArray readTaskFile(const QString& task, const char* file)
{
    QFile in(QStringLiteral("/proc/self/task/%1/%2").arg(task, QLatin1String(file)));
    return in.open(QIODevice::ReadOnly) ? in.readAll().trimmed() : QByteArray();
}

} // namespace

ThreadKindClock::~ThreadKindClock()
{
    if (looking)
        stop();
}

void ThreadKindClock::look(bool first)
{
    const int gui = int(getpid());
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int id = task.toInt();
        if (id == lookerId)
            continue;
        // The time on the processor in nanoseconds comes first.
        const QByteArray run = readTaskFile(task, "schedstat").split(' ').value(0);
        if (run.isEmpty())
            continue; // ended meanwhile
        Seen& seen = threads[id];
        seen.lastSeconds = run.toDouble() / 1e9;
        // A new thread bears the name of the one that made it until it names itself.
        seen.kind = id == gui ? QStringLiteral("GUI thread") : QString::fromUtf8(readTaskFile(task, "comm"));
        if (first)
            seen.startSeconds = seen.lastSeconds;
    }
}

void ThreadKindClock::start()
{
    threads.clear();
    lookerId = 0;
    look(true);
    looking = true;
    std::atomic<int> id{0};
    looker = std::thread([this, &id] {
        id = int(syscall(SYS_gettid));
        while (looking) {
            std::this_thread::sleep_for(LookEvery);
            if (looking)
                look(false);
        }
    });
    while (id == 0)
        std::this_thread::yield();
    lookerId = id;
}

QString ThreadKindClock::stop()
{
    looking = false;
    looker.join();
    look(false);
    std::map<QString, std::pair<int, double>> kinds;
    for (const auto& entry : threads) {
        const Seen& seen = entry.second;
        auto& kind = kinds[seen.kind];
        ++kind.first;
        kind.second += seen.lastSeconds - std::max(0.0, seen.startSeconds);
    }
    QStringList parts;
    for (const auto& kind : kinds)
        parts << QStringLiteral("%1 (%2) %3 s").arg(kind.first).arg(kind.second.first).arg(kind.second.second, 0, 'f', 2);
    return parts.join(QStringLiteral(", "));
}

} // namespace Bench
