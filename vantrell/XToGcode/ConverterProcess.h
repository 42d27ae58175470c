#pragma once

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>

#include <memory>

// The child program of a converter, one run at a time. Every start gets a fresh process, so
// nothing of a stopped run can reach the next one. Each run is answered exactly once: by
// finished() when its program ended by itself, or by failed() when there was nothing to start,
// the program could not be started, or the watchdog stopped it. A run that a later start or
// stop() superseded is not answered at all. The destructor stops a running program and waits
// for its end, so no child outlives its converter.
class ConverterProcess : public QObject
{
    Q_OBJECT
public:
    // `watchdogMs`: how long a run may take before it is stopped and answered as failed.
    explicit ConverterProcess(int watchdogMs, QObject* parent = nullptr);
    ~ConverterProcess() override;

    void setWatchdogInterval(int milliseconds) { watchdog.setInterval(milliseconds); }
    int watchdogInterval() const { return watchdog.interval(); }
    // Whether the last failed() came from the watchdog.
    bool timedOut() const { return watchdogStopped; }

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
    void watchdogExpired();

    std::unique_ptr<QProcess> process;
    QTimer watchdog;
    // Number of the current run; reports of an earlier one are dropped.
    int run = 0;
    bool runOpen = false;
    bool watchdogStopped = false;
};
