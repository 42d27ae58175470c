#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace GrblSim {

// A whole program run on the simulated controller, and what the controller answered.
struct ProgramRun
{
    QList<QByteArray> lines;   // the program lines sent, in order
    QList<int> lineNumbers;    // the number of each in the program text, counted from 1
    QList<QByteArray> replies; // the answer to each line, "ok" or "error:N", as far as answered
    QString failure;           // what else went wrong (link, time, overflow, alarm, end state)

    // Empty when every line was answered "ok" and the controller ended idle; otherwise the
    // failure and every refused line, one a line ("line 7 'M6': error:20").
    QString verdict() const;
};

// Streams a program to a fresh simulated controller over its pseudo-terminal, as a sender does
// that counts characters: after "$X" (the controller starts locked), every line that is not
// empty, without its line end, while the controller's 128-byte receive buffer has room for it.
// Motion finishes at once. Returns within `timeoutMs`.
ProgramRun streamProgram(const QStringList& program, int timeoutMs);
// The same with the lines of a file; a file that cannot be read is the run's failure.
ProgramRun streamProgramFile(const QString& path, int timeoutMs);

} // namespace GrblSim
