/*
 * Runs one external program at a time and turns whatever becomes of it into a signal for the
 * owner. Opening a run stops the previous one, resets the watchers and yields a run number, which
 * the queued handlers carry so that late reports can be recognised. While the program runs, a
 * timer polls its processor time, memory and standstill, and its output is counted as it arrives.
 * A program that has already ended or never began is closed without a kill, while one that breaks
 * a bound is killed before the answer goes out. The owner has to drain the output itself, since
 * the output bound counts what was read plus what is waiting.
 */
#include "vantrell/XToGcode/ConverterProcess.h"

#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/platform/BoundedProcess.h"
#include "vantrell/platform/ProgramKill.h"

namespace {

// How often the program's processor time is read.
const int kConverterMeterMs = 200;

// Milliseconds as seconds for the user: 120, 0.5.
QString converterSeconds(qint64 milliseconds)
{
    // Six significant digits without trailing zeros: 1234567 ms becomes 1234.57, and from a
    // million seconds on the text turns to exponent form.
    return QString::number(double(milliseconds) / 1000.0, 'g', 6);
}

} // namespace

// The limit is widened to 64 bits before the multiplication, so a large int cannot overflow. The
// window is derived only here: a later setProcessorTimeLimit leaves it as it was.
ConverterProcess::ConverterProcess(int processorLimitMs, QObject* parent)
    : QObject(parent), limit(processorLimitMs), standstill(qint64(processorLimitMs) * ProcessorTimeLimit::WallClockFactor)
{
    // A queued connection copies its arguments by their registered type; without this the finished
    // signal could not be queued.
    qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
    meter.setInterval(kConverterMeterMs);
    connect(&meter, &QTimer::timeout, this, &ConverterProcess::measure);
}

ConverterProcess::~ConverterProcess()
{
    stop();
}

int ConverterProcess::openRun()
{
    // This also raises the run number, so the value returned below is already the new run's.
    stop();
    runOpen = true;
    failedFor = Failure::NotStarted;
    limit.restart();
    standstill.restart();
    memory.restart();
    outputRead = 0;
    outOfMemory = false;
    return run;
}

void ConverterProcess::stop()
{
    meter.stop();
    // Raised even when no process exists, so that an answer still queued by startFailed is dropped
    // too.
    ++run;
    runOpen = false;
    if (!process)
        return;
    // Reports of the stopped run must not arrive here any more.
    process->disconnect(this);
    // Taken before the process is handed to killAndWait, because the warning needs the name
    // afterwards.
    const QString program = process->program();
    if (!ProgramKill::killAndWait(process))
        qCWarning(lcXToGcode) << "ConverterProcess:" << program << "did not end within" << ProgramKill::WaitMs
                              << "ms of being killed; it is left to end by itself";
    process.reset();
}

void ConverterProcess::startFailed()
{
    const int current = openRun();
    // Posted rather than emitted, so the caller gets control back first. If it calls stop() or
    // starts another run before the event loop turns, the number no longer matches and no answer
    // is sent.
    QMetaObject::invokeMethod(this, [this, current] {
        if (isCurrent(current))
            closeFailed(Failure::NotStarted);
    }, Qt::QueuedConnection);
}

void ConverterProcess::start(const QString& program, const QStringList& arguments, const QString& workingDir,
                             const QProcessEnvironment& environment)
{
    const int current = openRun();
    process = std::make_unique<BoundedProcess>(memory.limitBytes());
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
        // Disconnecting does not withdraw calls already posted, so each handler checks the number.
        // A match also means that process is still the one that sent the signal, since stop()
        // raises the number before resetting it.
        if (!isCurrent(current))
            return;
        // A flood is stopped before more of it is held than the bound.
        if (outputRead + process->bytesAvailable() > OutputLimitBytes) {
            qCDebug(lcXToGcode) << "ConverterProcess: the program wrote more than" << OutputLimitBytes << "bytes, stopped";
            stopFailed(Failure::Output);
            return;
        }
        Q_EMIT outputReady();
    }, Qt::QueuedConnection);
    connect(process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, current](int exitCode, QProcess::ExitStatus exitStatus) {
        if (!isCurrent(current))
            return;
        // What a crashed program left in its files may be cut short anywhere: no result.
        // A program that cannot get memory may end on an abort; its last words say why.
        if (exitStatus == QProcess::CrashExit
            && (outOfMemory || ProgramMemoryLimit::saysOutOfMemory(process->peek(process->bytesAvailable())))) {
            qCDebug(lcXToGcode) << "ConverterProcess: the program crashed out of memory, signal" << exitCode;
            closeFailed(Failure::Memory);
            return;
        }
        if (exitStatus == QProcess::CrashExit) {
            qCDebug(lcXToGcode) << "ConverterProcess: the program crashed, signal" << exitCode;
            closeFailed(Failure::Crashed);
            return;
        }
        // Closed before the signal, because a slot may start the next run at once; closing
        // afterwards would shut that new run and its meter.
        runOpen = false;
        meter.stop();
        Q_EMIT finished(exitCode, exitStatus);
    }, Qt::QueuedConnection);
    connect(process.get(), &QProcess::errorOccurred, this, [this, current](QProcess::ProcessError error) {
        // A program that never started sends no finished signal.
        if (isCurrent(current) && error == QProcess::FailedToStart) {
            qCDebug(lcXToGcode) << "ConverterProcess: cannot start" << process->program();
            closeFailed(Failure::NotStarted);
        }
    }, Qt::QueuedConnection);
    // A tick before the program has a process id does nothing, so the meter may start first.
    meter.start();
    process->start(QIODevice::ReadWrite);
}

QByteArray ConverterProcess::readOutput()
{
    const QByteArray output = process ? process->readAll() : QByteArray();
    outputRead += output.size();
    // Once set, the flag holds until the next run opens, because each piece of output is seen here
    // only once.
    outOfMemory = outOfMemory || ProgramMemoryLimit::saysOutOfMemory(output);
    return output;
}

QString ConverterProcess::failureText(const QString& programName) const
{
    // The figures are the limits in force now, so the text should be fetched before a limit is
    // changed. Passing both values to one arg call keeps a %2 inside the program name from being
    // replaced.
    switch (failedFor) {
    case Failure::Crashed:
        return tr("%1 crashed and gave no result.").arg(programName);
    case Failure::ProcessorTime:
        return tr("%1 used more than %2 s of processor time and was stopped.")
            .arg(programName, converterSeconds(limit.limitMs()));
    case Failure::StoodStill:
        return standstillText(programName, standstill);
    case Failure::Memory:
        return memoryText(programName, memory.limitBytes());
    case Failure::Output:
        return tr("%1 wrote more than %2 of messages and was stopped.")
            .arg(programName, ProgramMemoryLimit::megabytes(OutputLimitBytes));
    case Failure::NotStarted:
        break;
    }
    return QString();
}

QString ConverterProcess::standstillText(const QString& programName, const ProgramStandstill& standstill)
{
    const QString seconds = converterSeconds(standstill.windowMs());
    if (standstill.clockUnreadable())
        return tr("%1 ran for %2 s by the clock and was stopped: this system does not show how much processor time "
                  "a program uses (no /proc), so its time is bounded by the clock instead.")
            .arg(programName, seconds);
    return tr("%1 stood still for %2 s, neither computing nor waiting for a processor (it waited for something "
              "else, such as a file that does not answer), and was stopped.")
        .arg(programName, seconds);
}

QString ConverterProcess::memoryText(const QString& programName, qint64 limitBytes)
{
    return tr("%1 needed more than %2 of memory and was stopped.").arg(programName, ProgramMemoryLimit::megabytes(limitBytes));
}

// For a program that has ended or never started. The process object is kept, so its remaining
// output can still be read after failed().
void ConverterProcess::closeFailed(Failure reason)
{
    runOpen = false;
    meter.stop();
    failedFor = reason;
    Q_EMIT failed();
}

void ConverterProcess::measure()
{
    if (!runOpen || !process || process->processId() <= 0)
        return;
    const qint64 pid = process->processId();
    // The first bound found broken names the reason, so a program over both its processor time and
    // its memory is reported for processor time.
    if (limit.lookAtProgram(pid)) {
        // Logged before the stop, since a slot on failed() may open a new run and reset these
        // figures.
        qCDebug(lcXToGcode) << "ConverterProcess: the program used" << limit.usedNs() / 1000000
                            << "ms of processor time, stopped";
        stopFailed(Failure::ProcessorTime);
    } else if (memory.lookAtProgram(pid)) {
        qCDebug(lcXToGcode) << "ConverterProcess: the program held" << memory.largestBytes() << "bytes of memory, stopped";
        stopFailed(Failure::Memory);
    } else if (standstill.lookAtProgram(pid)) {
        qCDebug(lcXToGcode) << "ConverterProcess: the program stood still for" << standstill.windowMs() << "ms, stopped";
        stopFailed(Failure::StoodStill);
    }
}

void ConverterProcess::stopFailed(Failure reason)
{
    // Ends the program before the answer, so nothing of it follows.
    stop();
    failedFor = reason;
    Q_EMIT failed();
}
