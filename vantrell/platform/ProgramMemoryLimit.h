#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A limit on the memory a child program uses: the resident memory of the program and its live
// descendants together, which its owner looks at now and then (lookAtProgram) and stops the
// program when it is over the limit. Between two looks a program that allocates fast is held by a
// bound of the system's, set in the child before it runs (boundThisProcess), or for a spawned
// child as soon as the spawn returns (boundProcess): the address space of each of its processes
// may not grow past twice the limit (address space holds room reserved and never touched as well,
// so it is larger than what is resident). A program that meets that bound fails an allocation and
// says so in its own words (saysOutOfMemory).
//
// Built into both programs: Vantrell's converters and the splitter's job program, Sketchvane's
// DXF converter.
class ProgramMemoryLimit
{
public:
    explicit ProgramMemoryLimit(qint64 limitBytes) : limit(limitBytes) {}

    // For the next program.
    void setLimitBytes(qint64 bytes) { limit = bytes; }
    qint64 limitBytes() const { return limit; }
    // A new program: nothing seen yet.
    void restart() { largest = 0; }
    // The most the program was seen to hold, in bytes.
    qint64 largestBytes() const { return largest; }
    // Looks at the running program `pid` and its descendants; whether they hold more than the
    // limit.
    bool lookAtProgram(qint64 pid);

    // The resident memory of the process `pid` and its live descendants, in bytes; -1 when the
    // process is not there or its memory cannot be read.
    static qint64 processTreeBytes(qint64 pid);
    // Bounds the calling process's address space to twice `limitBytes`. Called in a new child
    // between its start and the program it runs, so it calls nothing but the system. Nothing is
    // bounded in a build with the address or thread sanitizer, whose programs (this project's own
    // included) reserve terabytes of address space at their start: there the looks alone bound
    // them.
    static void boundThisProcess(qint64 limitBytes);
    // The same bound for the process `pid`, a child just started: for children started without a
    // moment of their own before their program runs (a spawn), set as soon as it returns, while
    // the program is still loading.
    static void boundProcess(qint64 pid, qint64 limitBytes);
    // Whether a program's output says that an allocation failed (Python's MemoryError, C++'s
    // std::bad_alloc, the C library's "Cannot allocate memory").
    static bool saysOutOfMemory(const QByteArray& output);
    // Bytes as whole megabytes for the user: "200 MB".
    static QString megabytes(qint64 bytes);

private:
    qint64 limit;
    qint64 largest = 0;
};
