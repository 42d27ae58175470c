#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Bench {

// A field of /proc/self/status in bytes: "VmRSS", or "VmHWM", the peak since the last reset.
qint64 statusBytes(const QByteArray& field);
// Makes VmHWM start again from the present resident size.
void resetPeak();
// CPU time of the calling thread in milliseconds: what the work costs on a machine busy with others.
double threadCpuMs();
// CPU time of all threads of the program in milliseconds: what work spread over threads costs.
double processCpuMs();
// True when VANTRELL_BENCH_QUICK is set to a non-zero value: the test command runs every
// benchmark once that way, on small sizes, only to see that it still builds and runs.
bool quick();
// The size a benchmark works on: `full` normally, `small` in the quick mode.
int size(int full, int small);
// A figure stands only for work that happened: when `happened` is false the benchmark says what
// did not happen and ends with a failure (exitStatus), so that no figure of nothing passes for a
// measurement.
void require(bool happened, const char* what);
// 0 when every requirement held, else 1: what main returns.
int exitStatus();
// Printed after a figure of this build: "; the build before the wave: " and the figures that
// build measured at full size; nothing in the quick mode, whose sizes are smaller.
QString besideBeforeWave(const QString& figures);
// Line i of a real-looking program: short cuts and rapid moves, a comment every 200 lines and
// an expression every 1000.
QByteArray programLine(int i);
// A pseudo-random coordinate between -span/2 and span/2 with four decimals; seed is the state of
// the generator, so that every run writes the same program.
QByteArray coordinate(quint32& seed, int span);

} // namespace Bench
