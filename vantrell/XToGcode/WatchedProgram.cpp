#include "vantrell/XToGcode/WatchedProgram.h"

#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/platform/ProcessorTimeLimit.h"
#include "vantrell/platform/ProgramKill.h"

#include <QElapsedTimer>

namespace {

// Starting a program takes a few milliseconds; this only bounds a start that hangs.
const int kWatchedStartMs = 30000;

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

bool WatchedProgram::waitForEnd(int milliseconds, const std::function<bool(const QByteArray& output)>& take)
{
    QElapsedTimer waited;
    waited.start();
    // Taken as it comes, what the program writes is held only in the channel's buffer, one pipe's
    // worth at most, until `take` has it.
    for (int left = milliseconds;; left = milliseconds - int(waited.elapsed())) {
        if (process.bytesAvailable() > 0 && !take(process.readAllStandardOutput()))
            break;
        // False at the end and when the time is up.
        if (left <= 0 || process.state() == QProcess::NotRunning || !process.waitForReadyRead(left)) {
            if (process.bytesAvailable() > 0)
                take(process.readAllStandardOutput());
            break;
        }
    }
    return process.state() == QProcess::NotRunning;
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
    process.waitForFinished(ProgramKill::WaitMs);
}
