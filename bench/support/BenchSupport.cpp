/*
 * Reads memory figures from /proc and CPU time from POSIX clocks, and makes repeatable G-code text
 * for the benchmarks. One environment variable, read through quick(), picks the sizes and drops
 * the older build's figures. A failed require() sets a flag that stays set, so exitStatus()
 * belongs after the last require().
 */
#include "bench/support/BenchSupport.h"

#include <QFile>
#include <QList>
#include <cstdio>
#include <ctime>

namespace Bench {

qint64 statusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The colon stops a field matching a longer name; "VmRSS:  2048 kB" gives 2048 * 1024 =
    // 2097152.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the open fails, VmHWM keeps its earlier peak.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool quick()
{
    return qEnvironmentVariableIntValue("VANTRELL_BENCH_QUICK") != 0;
}

int size(int full, int small)
{
    return quick() ? small : full;
}

namespace {
bool anyUnmet = false;
} // namespace

void require(bool happened, const char* what)
{
    if (happened)
        return;
    anyUnmet = true;
    std::fprintf(stderr, "NOT MEASURED: %s\n", what);
    std::fflush(stderr);
}

int exitStatus()
{
    return anyUnmet ? 1 : 0;
}

QString besideBeforeWave(const QString& figures)
{
    return quick() ? QString() : QStringLiteral("; the build before the wave: ") + figures;
}

QByteArray programLine(int i)
{
    if (i % 200 == 0)
        return "(pass " + QByteArray::number(i / 200) + ")";
    if (i % 1000 == 1)
        return "G1 Z[-0.5*" + QByteArray::number(i % 7) + "] F200";
    if (i % 200 == 2)
        return "G0 X" + QByteArray::number((i * 37) % 1000 / 10.0) + " Y" + QByteArray::number((i * 53) % 1000 / 10.0);
    // 64-bit because i * 7919 overflows an int from about i = 271,000.
    const double x = (qint64(i) * 7919) % 100000 / 1000.0;
    const double y = (qint64(i) * 104729) % 100000 / 1000.0;
    return "G1 X" + QByteArray::number(x, 'f', 3) + " Y" + QByteArray::number(y, 'f', 3) + " F800";
}

QByteArray coordinate(quint32& seed, int span)
{
    seed = seed * 1664525u + 1013904223u;
    // The shift leaves 24 bits, so the int is never negative; span 100 gives -50.0000 to 49.9999.
    const int value = int(seed >> 8) % (span * 10000) - span * 5000;
    return QByteArray::number(value / 10000.0, 'f', 4);
}

} // namespace Bench
