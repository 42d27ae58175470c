#include "vantrell/XToGcode/WatchedProgram.h"

#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/platform/ProcessorTimeLimit.h"

namespace {

// Starting a program takes a few milliseconds; this only bounds a start that hangs.
const int kWatchedStartMs = 30000;
// A killed program ends at once; this only bounds the wait for it.
const int kWatchedKillWaitMs = 5000;

} // namespace

WatchedProgram::WatchedProgram()
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

WatchedProgram::~WatchedProgram()
{
    kill();
}

bool WatchedProgram::start(const QString& program, const QByteArray& input)
{
    process.setProgram(program);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(kWatchedStartMs)) {
        qCDebug(lcXToGcode) << "WatchedProgram: cannot start" << program << process.errorString();
        kill();
        return false;
    }
    process.write(input);
    // Closed once all of it is written, while waitForEnd() waits.
    process.closeWriteChannel();
    return true;
}

bool WatchedProgram::waitForEnd(int milliseconds)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    process.waitForFinished(milliseconds);
    return process.state() == QProcess::NotRunning;
}

QByteArray WatchedProgram::readOutput()
{
    return process.readAllStandardOutput();
}

qint64 WatchedProgram::processorNs() const
{
    if (process.state() != QProcess::Running)
        return -1;
    return ProcessorTimeLimit::processTreeNs(process.processId());
}

bool WatchedProgram::endedWell() const
{
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

void WatchedProgram::kill()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(kWatchedKillWaitMs);
}
