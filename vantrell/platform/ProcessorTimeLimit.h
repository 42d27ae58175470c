#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <ctime>

// A limit on the processor time a piece of work uses: the time its own threads, or its child
// program with that program's descendants, ran on a processor. Other programs' load makes the
// work take longer by the clock, not by this measure, so a busy machine refuses nothing that a
// quiet one converts.
//
// Work on threads: every thread that does part of the work looks at the limit now and then
// (look); each look adds the time the thread ran since its last look at this work, so parts
// running side by side on a pool add up. A thread's first look counts nothing before it. Work in
// a child program: its owner looks at the child now and then (lookAtProgram, which reads
// processTreeNs()). Work of one thread watched from another: the watcher reads that thread's clock
// (threadClock(), threadNs(clock)) and hands the figure to setUsedNs().
//
// Work that uses no processor time at all waits for something that may never come (a box nobody
// answers, a file system that does not answer): a wall clock of WallClockFactor times the limit
// stops it then (for a child program: ProgramStandstill, which tells such a wait from a program
// that a busy machine only starves).
//
// Every limit, and every restart, takes a generation no other piece of work had: a limit made
// where an earlier one lay, restarted or not, never takes a thread's last look at the earlier one
// for its own. restart() must not race a look: it is called between pieces of work, when no
// thread looks at the limit (a look running beside it may add the earlier work's time to the new
// one, or take its generation before the restart and count nothing of the new work's start).
//
// Built into both programs: Vantrell's converters and script interpreter, Sketchvane's DXF
// converter.
class ProcessorTimeLimit
{
public:
    // The wall clock that stops work using no processor time, in processor time limits.
    static constexpr int WallClockFactor = 10;

    explicit ProcessorTimeLimit(qint64 limitMs) : limit(limitMs), generation(nextGeneration()) {}
    ProcessorTimeLimit(const ProcessorTimeLimit&) = delete;
    ProcessorTimeLimit& operator=(const ProcessorTimeLimit&) = delete;

    // For the next piece of work.
    void setLimitMs(qint64 milliseconds) { limit = milliseconds; }
    qint64 limitMs() const { return limit; }
    // A new piece of work: nothing used yet. Not while a thread looks (see above).
    void restart()
    {
        used = 0;
        generation = nextGeneration();
    }
    qint64 usedNs() const { return used; }
    void addNs(qint64 nanoseconds) { used += nanoseconds; }
    void setUsedNs(qint64 nanoseconds) { used = nanoseconds; }
    // Whether the work has used more than its limit.
    bool exceeded() const { return used > limit * 1000000; }
    // Adds what the calling thread used since its last look at this work; exceeded().
    bool look();
    // Takes what the child program `pid` and its descendants have used as the work's (nothing
    // changes when it is gone); exceeded().
    bool lookAtProgram(qint64 pid);

    // Processor time the calling thread has used, in nanoseconds.
    static qint64 threadNs();
    // The calling thread's processor clock, which any thread may read while this one lives.
    static clockid_t threadClock();
    // Processor time that the thread of the clock has used, in nanoseconds; -1 when it cannot be
    // read.
    static qint64 threadNs(clockid_t clock);
    // Processor time the process `pid` and its descendants have used, in nanoseconds: their own
    // and that of the children they have waited for; -1 when the process is not there.
    static qint64 processTreeNs(qint64 pid);
    // What the threads of a process and of its live descendants asked of the processors.
    struct Demand
    {
        // The time they have run on a processor or been ready to run, waiting for one, in
        // nanoseconds; -1 when the process is not there. The system adds a wait when it ends.
        qint64 ns = -1;
        // How many of them are running or ready to run now.
        int ready = 0;
    };
    // A program starved by other work is ready to run all the time and adds the clock's time
    // whenever it gets a processor; one that waits for anything else adds none.
    static Demand processTreeDemand(qint64 pid);
    // The folders where the system shows the process `pid` and its live descendants ("/proc/<pid>"
    // first); empty when the process is not there.
    static QStringList processTreeFolders(qint64 pid);

    // The folder where the system shows its processes, "/proc". Another, set before any look,
    // stands for a system whose processes' clocks cannot be read (one without such a folder).
    static void setProcessesFolder(const QString& folder);

private:
    // A number no piece of work of any limit had before.
    static quint64 nextGeneration();

    std::atomic<qint64> limit;
    std::atomic<qint64> used{0};
    // Tells a thread's look that its last one belonged to an earlier piece of work.
    std::atomic<quint64> generation;
};
