#include "vantrell/XToGcode/ConverterProcess.h"

#include "vantrell/XToGcode/XToGcodeLog.h"

namespace {

// A killed program ends at once; this only bounds the wait for it.
const int kConverterKillWaitMs = 5000;
// How often the program's processor time is read.
const int kConverterMeterMs = 200;

} // namespace

ConverterProcess::ConverterProcess(int processorLimitMs, QObject* parent) : QObject(parent), limit(processorLimitMs)
{
    qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
    watchdog.setSingleShot(true);
    watchdog.setInterval(processorLimitMs * ProcessorTimeLimit::WallClockFactor);
    connect(&watchdog, &QTimer::timeout, this, &ConverterProcess::watchdogExpired);
    meter.setInterval(kConverterMeterMs);
    connect(&meter, &QTimer::timeout, this, &ConverterProcess::measure);
}

ConverterProcess::~ConverterProcess()
{
    stop();
}

int ConverterProcess::openRun()
{
    stop();
    runOpen = true;
    stoppedFor = StopReason::None;
    limit.restart();
    return run;
}

void ConverterProcess::stop()
{
    stopClocks();
    ++run;
    runOpen = false;
    if (!process)
        return;
    // Reports of the stopped run must not arrive here any more.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(kConverterKillWaitMs);
    }
    process.reset();
}

void ConverterProcess::startFailed()
{
    const int current = openRun();
    QMetaObject::invokeMethod(this, [this, current] {
        if (isCurrent(current))
            closeFailed();
    }, Qt::QueuedConnection);
}

void ConverterProcess::start(const QString& program, const QStringList& arguments, const QString& workingDir,
                             const QProcessEnvironment& environment)
{
    const int current = openRun();
    process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDir);
    process->setProcessEnvironment(environment);
    // The program's complaints go to the debug log with its output.
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Queued: the answers come through the event loop, never from inside start().
    connect(process.get(), &QProcess::started, this, [this, current] {
        if (isCurrent(current))
            Q_EMIT started();
    }, Qt::QueuedConnection);
    connect(process.get(), &QProcess::readyReadStandardOutput, this, [this, current] {
        if (isCurrent(current))
            Q_EMIT outputReady();
    }, Qt::QueuedConnection);
    connect(process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, current](int exitCode, QProcess::ExitStatus exitStatus) {
        if (!isCurrent(current))
            return;
        runOpen = false;
        stopClocks();
        Q_EMIT finished(exitCode, exitStatus);
    }, Qt::QueuedConnection);
    connect(process.get(), &QProcess::errorOccurred, this, [this, current](QProcess::ProcessError error) {
        // A program that never started sends no finished signal.
        if (isCurrent(current) && error == QProcess::FailedToStart) {
            qCDebug(lcXToGcode) << "ConverterProcess: cannot start" << process->program();
            closeFailed();
        }
    }, Qt::QueuedConnection);
    watchdog.start();
    meter.start();
    process->start(QIODevice::ReadWrite);
}

QByteArray ConverterProcess::readOutput()
{
    return process ? process->readAll() : QByteArray();
}

void ConverterProcess::closeFailed()
{
    runOpen = false;
    stopClocks();
    Q_EMIT failed();
}

void ConverterProcess::stopClocks()
{
    watchdog.stop();
    meter.stop();
}

void ConverterProcess::watchdogExpired()
{
    if (!runOpen)
        return;
    qCDebug(lcXToGcode) << "ConverterProcess: the program has not ended in" << watchdog.interval() << "ms, stopped";
    stopForTime(false);
}

void ConverterProcess::measure()
{
    if (!runOpen || !process || process->processId() <= 0)
        return;
    if (!limit.lookAtProgram(process->processId()))
        return;
    qCDebug(lcXToGcode) << "ConverterProcess: the program used" << limit.usedNs() / 1000000
                        << "ms of processor time, stopped";
    stopForTime(true);
}

void ConverterProcess::stopForTime(bool processorTime)
{
    // Ends the program before the answer, so nothing of it follows.
    stop();
    stoppedFor = processorTime ? StopReason::ProcessorTime : StopReason::Watchdog;
    Q_EMIT failed();
}
