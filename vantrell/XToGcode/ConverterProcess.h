#pragma once

#include "vantrell/platform/ProcessorTimeLimit.h"
#include "vantrell/platform/ProgramMemoryLimit.h"
#include "vantrell/platform/ProgramStandstill.h"

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>

#include <memory>

// The child program of a converter, one run at a time. Every start gets a fresh process, so
// nothing of a stopped run can reach the next one. Each run is answered exactly once: by
// finished() when its program ended by itself (a normal exit), or by failed() when there was
// nothing to start, the program could not be started, crashed (what it left in its files may be
// cut short anywhere), or was stopped: for its processor time or for standing still. A run that a
// later start or stop() superseded is not answered at all. The destructor stops a running program
// and waits for its end, so no child outlives its converter.
//
// A run's time is the processor time of the program and its descendants, so other programs' load
// never stops it. A program that waits for something that never comes (a box nobody answers)
// uses none: it is stopped once it has stood still (neither computed nor waited for a processor,
// see ProgramStandstill) for the standstill window, ten times the processor time limit by default.
// A program that a busy machine starves waits for a processor and is never stopped so. Where the
// program's processor time cannot be read (no /proc), the standstill window bounds its run by the
// clock, and the reason says so.
//
// A run's memory is bounded too (ProgramMemoryLimit): a program holding more than the memory
// limit is stopped, and one that fails an allocation against the system's bound is answered as
// stopped for its memory as well. What it writes is bounded: a program that has written more
// than OutputLimitBytes (its output and error text together) is stopped at once, before more of
// it is held.
class ConverterProcess : public QObject
{
    Q_OBJECT
public:
    // `processorLimitMs`: how much processor time a run may use before it is stopped and
    // answered as failed.
    explicit ConverterProcess(int processorLimitMs, QObject* parent = nullptr);

    // The memory a run's program may hold unless its owner sets another limit.
    static constexpr qint64 DefaultMemoryLimitBytes = 2000000000;
    // What a program may write in one run; no converter's log comes near it.
    static constexpr qint64 OutputLimitBytes = 64000000;
    ~ConverterProcess() override;

    // For the next run.
    void setProcessorTimeLimit(int milliseconds) { limit.setLimitMs(milliseconds); }
    int processorTimeLimit() const { return int(limit.limitMs()); }
    // How long by the clock a program of the current and later runs may stand still.
    void setStandstillWindow(int milliseconds) { standstill.setWindowMs(milliseconds); }
    int standstillWindow() const { return int(standstill.windowMs()); }
    // How much memory the program of a later run may hold before it is stopped.
    void setMemoryLimit(qint64 bytes) { memory.setLimitBytes(bytes); }
    qint64 memoryLimit() const { return memory.limitBytes(); }

    // Why the last run was answered by failed().
    enum class Failure { NotStarted, Crashed, ProcessorTime, StoodStill, Memory, Output };
    Failure failure() const { return failedFor; }
    // The reason of the last failed(), for the user, naming the program `programName`; empty for
    // NotStarted, whose reason the owner knows.
    QString failureText(const QString& programName) const;
    // Why the program `programName`, watched by `standstill`, was stopped when it told so.
    static QString standstillText(const QString& programName, const ProgramStandstill& standstill);
    // Why a program that ran out of its memory `limitBytes` was stopped.
    static QString memoryText(const QString& programName, qint64 limitBytes);
    // Whether the program of the last run said that an allocation failed: it met its memory
    // bound, and failed for that (its owner words it with memoryText).
    bool saidOutOfMemory() const { return outOfMemory; }

    // Ends the current run without an answer: its program is stopped and waited for.
    void stop();
    // Starts a new run of `program` (an absolute path) with `arguments`, after stop().
    void start(const QString& program, const QStringList& arguments, const QString& workingDir,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Starts a new run that has nothing to execute, after stop(): it is answered by failed()
    // through the event loop, as a run would be.
    void startFailed();

    // What the program wrote on its output and error channels since the last call.
    QByteArray readOutput();

Q_SIGNALS:
    void started();
    void outputReady();
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void failed();

private:
    // Opens a new run and returns its number.
    int openRun();
    bool isCurrent(int runNumber) const { return runNumber == run && runOpen; }
    // Closes the current run and answers it as failed for `reason`.
    void closeFailed(Failure reason);
    // Reads the program's processor time and what it asks of the processors; stops it when it is
    // over the limit or stands still.
    void measure();
    // Stops the current run and answers it as failed for `reason`.
    void stopFailed(Failure reason);

    std::unique_ptr<QProcess> process;
    // Polls the program's processor time.
    QTimer meter;
    ProcessorTimeLimit limit;
    ProgramStandstill standstill;
    ProgramMemoryLimit memory{DefaultMemoryLimitBytes};
    // What the program of the current run has written so far, as read by its owner.
    qint64 outputRead = 0;
    bool outOfMemory = false;
    // Number of the current run; reports of an earlier one are dropped.
    int run = 0;
    bool runOpen = false;
    Failure failedFor = Failure::NotStarted;
};
