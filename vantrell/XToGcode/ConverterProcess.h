#pragma once

#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>

#include <memory>

// The child program of a converter, one run at a time. Every start gets a fresh process, so
// nothing of a stopped run can reach the next one. Each run is answered exactly once: by
// finished() when its program ended by itself, or by failed() when there was nothing to start,
// the program could not be started, or it was stopped for its time. A run that a later start or
// stop() superseded is not answered at all. The destructor stops a running program and waits
// for its end, so no child outlives its converter.
//
// A run's time is the processor time of the program and its descendants, so other programs'
// load never stops it. A program that waits for something that never comes (a box nobody
// answers) uses none: the watchdog, a wall clock ten times the processor time limit by default,
// stops it then.
class ConverterProcess : public QObject
{
    Q_OBJECT
public:
    // `processorLimitMs`: how much processor time a run may use before it is stopped and
    // answered as failed.
    explicit ConverterProcess(int processorLimitMs, QObject* parent = nullptr);
    ~ConverterProcess() override;

    // For the next run.
    void setProcessorTimeLimit(int milliseconds) { limit.setLimitMs(milliseconds); }
    int processorTimeLimit() const { return int(limit.limitMs()); }
    // The wall clock of the current and later runs.
    void setWatchdogInterval(int milliseconds) { watchdog.setInterval(milliseconds); }
    int watchdogInterval() const { return watchdog.interval(); }
    // Whether the last failed() came from the processor time limit or the watchdog.
    bool timedOut() const { return stoppedFor != StopReason::None; }
    // Whether it came from the processor time limit.
    bool overProcessorTime() const { return stoppedFor == StopReason::ProcessorTime; }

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
    // Closes the current run and answers it as failed.
    void closeFailed();
    // Stops the wall clock and the processor time polls of the current run.
    void stopClocks();
    void watchdogExpired();
    // Reads the program's processor time; stops it when it is over the limit.
    void measure();
    // Stops the current run and answers it as failed for its processor time or its wall clock.
    void stopForTime(bool processorTime);

    std::unique_ptr<QProcess> process;
    QTimer watchdog;
    // Polls the program's processor time.
    QTimer meter;
    ProcessorTimeLimit limit;
    // Number of the current run; reports of an earlier one are dropped.
    int run = 0;
    bool runOpen = false;
    // Why the last run was stopped for its time, if it was.
    enum class StopReason { None, Watchdog, ProcessorTime };
    StopReason stoppedFor = StopReason::None;
};
