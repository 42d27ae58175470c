#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QString>

#include <functional>

#include <sys/types.h>

// A child program that does one piece of work for the thread that starts it, a worker of a pool
// that runs no event loop: the thread starts the program, hands it its input, then waits for it a
// little at a time, taking what it writes and reading the processor time it has used, so that a
// limit counts it. A thread that stops waiting kills it, and so does the destructor: its processor
// and its memory are free at once, and nothing of the work runs on. (ConverterProcess runs the
// converters' programs for the GUI thread, through its event loop.)
//
// The program is started without a copy of this program's memory (a large one takes long to copy
// on a busy machine), and what it writes goes straight where its taker wants it, without a buffer
// between. Its standard error goes to this program's, so that its complaints are seen.
class WatchedProgram
{
public:
    WatchedProgram() = default;
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    // Starts `program` (an absolute path), without arguments, with `environment`; false when it
    // cannot be started. It may start before its input is ready: it waits for it. Its address
    // space is bounded by the system as ProgramMemoryLimit bounds it for `memoryLimitBytes`
    // (none for 0), set as soon as it has started.
    bool start(const QString& program,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               qint64 memoryLimitBytes = 0);
    // The program's standard input, closed after it; written while waitForEnd() waits, which
    // gives the program no input before this.
    void setInput(const QByteArray& input);

    // Where the program's output goes: `room` tells where the next bytes may go and sets how many
    // at most; `took` is told how many went there and returns false when it wants no more.
    using Room = std::function<char*(qint64* bytes)>;
    using Took = std::function<bool(qint64 bytes)>;
    // Waits up to `milliseconds` for the program's end, writing its input meanwhile and handing
    // what it writes on its standard output to `room` and `took` as it comes; true once it has
    // ended. The wait stops early when `took` returns false.
    bool waitForEnd(int milliseconds, const Room& room, const Took& took);
    // Processor time that the program and its descendants have used, in nanoseconds; -1 when it
    // cannot be read (before its start, after its end).
    qint64 processorNs() const;
    // The running program; 0 when there is none.
    qint64 processId() const { return ended ? 0 : pid; }
    // Whether it ended by itself with exit code 0, after a start that succeeded.
    bool endedWell() const;
    // Kills the program at once and waits for its end, for ProgramKill::WaitMs at most: a program
    // the system holds is waited for by a thread of its own.
    void kill();

private:
    // Writes what the program's input can take now; closes it once all is written, or when the
    // program takes no more.
    void writeInput();
    // Reads what the program has written until there is no more for now, or `deadline`; false
    // when `took` wants no more.
    bool readOutput(const Room& room, const Took& took, const QDeadlineTimer& deadline);
    // Whether the program has ended; takes its exit status once it has.
    bool hasEnded();
    void closeInput();

    pid_t pid = 0;
    bool ended = false;
    int status = 0;
    int inputFd = -1;
    int outputFd = -1;
    // The input, once setInput() has given it, and how much of it the program has taken.
    bool inputSet = false;
    QByteArray input;
    qint64 inputWritten = 0;
};
