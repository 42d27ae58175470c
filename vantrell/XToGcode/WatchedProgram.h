#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <functional>

// A child program that does one piece of work for the thread that starts it, a worker of a pool
// that runs no event loop: the thread hands the program its input, then waits for it a little at
// a time, taking what it writes and reading the processor time it has used, so that a limit
// counts it. A thread that stops waiting kills it, and so does the destructor: its processor and
// its memory are free at once, and nothing of the work runs on. (ConverterProcess runs the
// converters' programs for the GUI thread, through its event loop.)
//
// The program's standard error goes to this program's, so that its complaints are seen.
class WatchedProgram
{
public:
    WatchedProgram();
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    // Starts `program` (an absolute path), without arguments, and gives it `input` on its
    // standard input, which is closed after it; false when it cannot be started.
    bool start(const QString& program, const QByteArray& input);
    // Waits up to `milliseconds` for the program's end, writing its input meanwhile and handing
    // what it writes on its standard output to `take` as it comes, each piece once (nothing of it
    // is kept here); true once it has ended. The wait stops early when `take` returns false.
    bool waitForEnd(int milliseconds, const std::function<bool(const QByteArray& output)>& take);
    // Processor time that the program and its descendants have used, in nanoseconds; -1 when it
    // cannot be read (before its start, after its end).
    qint64 processorNs() const;
    // The running program; 0 when there is none.
    qint64 processId() const { return process.processId(); }
    // Whether it ended by itself with exit code 0, after a start that succeeded.
    bool endedWell() const;
    // Kills the program at once and waits for its end.
    void kill();

private:
    QProcess process;
};
