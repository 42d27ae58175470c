#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Bench {

// A field of /proc/self/status in bytes: "VmRSS", or "VmHWM", the peak since the last reset.
qint64 statusBytes(const QByteArray& field);
// Makes VmHWM start again from the present resident size.
void resetPeak();
// Line i of a real-looking program: short cuts and rapid moves, a comment every 200 lines and
// an expression every 1000.
QByteArray programLine(int i);

} // namespace Bench
