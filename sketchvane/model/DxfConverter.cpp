/*
 * Runs an external Python script that converts a DXF drawing, as a child process watched from the
 * event loop, and reports by signal how it ends. start() resets the limits and launches the
 * process; its output then drives readReports() and readErrors(), while a timer calls measure() to
 * check processor time, memory and standstill. A passed limit goes through stopFailed(), the
 * program's own end through finish(), and both report failures through fail(). A null process
 * pointer means no run, so it is reset before an outcome is signalled and tested again after calls
 * that may stop the run.
 */
#include "sketchvane/model/DxfConverter.h"

#include "sketchvane/model/ModelLog.h"
#include "vantrell/platform/BoundedProcess.h"
#include "vantrell/platform/ProgramKill.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const char kResultFile[] = "paths.txt";
// The script's exit code for a drawing it refuses with a reason the user can act on (nothing
// to import, a coordinate beyond reach), which it writes to its error output.
constexpr int kRefusedExitCode = 4;
// What the messages quote of the script's error output at most, and what is kept of it.
constexpr int kQuotedErrorChars = 600;
// UTF-8 needs at most four bytes a character, so 2400 kept bytes are enough to fill the 600 quoted
// characters.
constexpr int kKeptErrorBytes = 4 * kQuotedErrorChars;
// How often the run's processor time is read.
constexpr int kConverterMeterMs = 200;

// Milliseconds as seconds for the user: 30, 0.3.
QString seconds(qint64 milliseconds)
{
    return QString::number(milliseconds / 1000.0, 'g', 6);
}

} // namespace

DxfConverter::DxfConverter(QObject* parent)
    : QObject(parent), interpreter(QStringLiteral("/usr/bin/python3")), script(defaultScript())
{
    setTimeLimit(DefaultTimeLimitMs);
    meter.setInterval(kConverterMeterMs);
    connect(&meter, &QTimer::timeout, this, &DxfConverter::measure);
}

void DxfConverter::setTimeLimit(int ms)
{
    limit.setLimitMs(ms);
    // The standstill window follows the limit, so both are set together; the cast comes before the
    // product, which could overflow an int.
    standstill.setWindowMs(qint64(ms) * ProcessorTimeLimit::WallClockFactor);
}

qint64 DxfConverter::processId() const
{
    return process ? process->processId() : 0;
}

void DxfConverter::measure()
{
    // The timer already runs while the program is being started, when the process may have no id
    // yet.
    if (!process || process->processId() <= 0)
        return;
    const qint64 pid = process->processId();
    // Processor time is checked first, so it names the failure when several limits are passed at
    // the same look. Each branch returns at once: stopFailed() has dropped the process, and a
    // receiver of failed() may have begun another run by then.
    if (limit.lookAtProgram(pid)) {
        qCDebug(lcSketchvaneModel) << "DxfConverter::measure" << limit.usedNs() / 1000000 << "ms of processor time";
        stopFailed(tr("Die Umwandlung der DXF-Datei %1 durch den DXF-Umwandler %2 brauchte mehr als %3 s Prozessorzeit "
                      "und wurde abgebrochen.")
                       .arg(QFileInfo(drawing).fileName(), QFileInfo(script).fileName(), seconds(limit.limitMs())));
        return;
    }
    if (memory.lookAtProgram(pid)) {
        qCDebug(lcSketchvaneModel) << "DxfConverter::measure" << memory.largestBytes() << "bytes of memory";
        stopFailed(memoryMessage());
        return;
    }
    if (standstill.lookAtProgram(pid)) {
        const QString window = seconds(standstill.windowMs());
        if (standstill.clockUnreadable())
            stopFailed(tr("Der DXF-Umwandler %1 lief für %2 %3 s lang und wurde abgebrochen: Dieses System zeigt nicht, "
                          "wie viel Prozessorzeit ein Programm braucht (kein /proc), darum begrenzt die Uhr seine Zeit.")
                           .arg(QFileInfo(script).fileName(), QFileInfo(drawing).fileName(), window));
        else
            stopFailed(tr("Der DXF-Umwandler %1 hat für %2 %3 s lang weder gerechnet noch auf einen Prozessor gewartet, "
                          "sondern auf etwas anderes (etwa eine Datei, die nicht antwortet), und wurde abgebrochen.")
                           .arg(QFileInfo(script).fileName(), QFileInfo(drawing).fileName(), window));
        return;
    }
    const qint64 processorMs = limit.usedNs() / 1000000;
    // Compared in whole milliseconds, so a program that is only waiting causes no further signals
    // from here.
    if (processorMs != now.processorMs) {
        now.processorMs = processorMs;
        Q_EMIT progressed();
    }
}

QString DxfConverter::memoryMessage() const
{
    return tr("Die Umwandlung der DXF-Datei %1 durch den DXF-Umwandler %2 brauchte mehr als %3 Speicher und wurde "
              "abgebrochen.")
        .arg(QFileInfo(drawing).fileName(), QFileInfo(script).fileName(),
             ProgramMemoryLimit::megabytes(memory.limitBytes()));
}

bool DxfConverter::stopFlood()
{
    // Counts the bytes already taken plus those still buffered on the output channel, since
    // readReports() leaves a line unread until its end arrives. With 15999990 taken and 11 waiting
    // the sum is 16000001, one over the limit.
    if (!process || outputRead + process->bytesAvailable() <= OutputLimitBytes)
        return false;
    stopFailed(tr("Der DXF-Umwandler %1 schrieb bei der DXF-Datei %2 mehr als %3 Meldungen und wurde abgebrochen.")
                   .arg(QFileInfo(script).fileName(), QFileInfo(drawing).fileName(),
                        ProgramMemoryLimit::megabytes(OutputLimitBytes)));
    return true;
}

void DxfConverter::readErrors()
{
    const QByteArray errors = process->readAllStandardError();
    outputRead += errors.size();
    errorTail.append(errors);
    if (errorTail.size() > kKeptErrorBytes)
        errorTail.remove(0, errorTail.size() - kKeptErrorBytes);
    stopFlood();
}

void DxfConverter::readReports()
{
    if (stopFlood())
        return;
    // "reading BYTES SIZE", "loading", "converting ENTITIES TOTAL"; other lines are the script's
    // summary.
    bool changed = false;
    while (process && process->canReadLine()) {
        const QByteArray line = process->readLine();
        outputRead += line.size();
        // For "reading 500 2000" done becomes 500 and total 2000; "loading" has no further words,
        // so value() gives empty arrays and both become 0.
        const QList<QByteArray> words = line.simplified().split(' ');
        const QByteArray& word = words.first();
        const Step step = word == "reading" ? Step::Reading
                          : word == "loading" ? Step::Loading
                          : word == "converting" ? Step::Converting
                                                 : Step::Starting;
        // Starting serves here as the mark of an unknown word; the step reported before stays in
        // force.
        if (step == Step::Starting) {
            qCDebug(lcSketchvaneModel) << "DxfConverter:" << words;
            continue;
        }
        now.step = step;
        now.done = words.value(1).toLongLong();
        now.total = words.value(2).toLongLong();
        changed = true;
    }
    if (changed)
        Q_EMIT progressed();
}

DxfConverter::~DxfConverter()
{
    stop();
}

QString DxfConverter::defaultScript()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("Module/DXF/DXFtoLines/main.py"));
}

bool DxfConverter::isRunning() const
{
    return process != nullptr;
}

void DxfConverter::start(const QString& file)
{
    stop();
    result.clear();
    // Replacing the folder object deletes the previous run's folder, so a result file lasts only
    // until the next start or the converter's end.
    folder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("sketchvane-dxf-XXXXXX")));
    if (!folder->isValid()) {
        fail(tr("Kein Arbeitsordner für die Umwandlung: %1").arg(folder->errorString()));
        return;
    }
    drawing = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(drawing).isFile()) {
        fail(tr("Die Datei %1 gibt es nicht (mehr).").arg(drawing));
        return;
    }
    process = std::make_unique<BoundedProcess>(memory.limitBytes());
    process->setProgram(interpreter);
    // The drawing by its absolute path: a name starting with "-" never reads as an option.
    process->setArguments({script, QStringLiteral("-i"), drawing});
    process->setWorkingDirectory(folder->path());
    connect(process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &DxfConverter::finish);
    connect(process.get(), &QProcess::readyReadStandardOutput, this, &DxfConverter::readReports);
    connect(process.get(), &QProcess::readyReadStandardError, this, &DxfConverter::readErrors);
    // A crash is followed by finished() and reported by finish(); a program that failed to start
    // never sends finished(), so that error has to be reported here.
    connect(process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        // Read before stop(), which takes the process away.
        const QString reason = process->errorString();
        stop();
        fail(tr("Der DXF-Umwandler konnte nicht starten (%1): %2").arg(interpreter, reason));
    });
    qCDebug(lcSketchvaneModel) << "DxfConverter::start" << interpreter << process->arguments() << folder->path();
    limit.restart();
    standstill.restart();
    memory.restart();
    outputRead = 0;
    errorTail.clear();
    now = Progress();
    meter.start();
    Q_EMIT progressed();
    process->start(QIODevice::ReadOnly);
}

void DxfConverter::cancel()
{
    stop();
}

bool DxfConverter::stop()
{
    meter.stop();
    if (!process)
        return true;
    std::unique_ptr<QProcess> ending = std::move(process);
    // Must come before the kill, whose finished() and errorOccurred() would otherwise report an
    // end that the caller wants silent or reports itself.
    ending->disconnect(this);
    if (!ProgramKill::killAndWait(ending)) {
        qCWarning(lcSketchvaneModel) << "DxfConverter: the converter" << script << "for" << drawing
                                     << "did not end within" << ProgramKill::WaitMs << "ms of being killed";
        return false;
    }
    // Later: this may run inside one of the process's own signals.
    ending.release()->deleteLater();
    return true;
}

void DxfConverter::stopFailed(const QString& message)
{
    // The run is ended before the failure is signalled, so a receiver sees isRunning() false and
    // may call start() from its slot.
    if (stop()) {
        fail(message);
        return;
    }
    fail(message + QLatin1Char(' ')
         + tr("Der DXF-Umwandler ließ sich nicht beenden; er wird übergangen und endet von selbst, sobald das System "
              "ihn lässt."));
}

void DxfConverter::finish(int exitCode, QProcess::ExitStatus status)
{
    meter.stop();
    // Takes the rest of the error text; this can pass the output limit, in which case the run has
    // already been failed and process is null.
    readErrors();
    if (!process)
        return;
    const bool outOfMemory = ProgramMemoryLimit::saysOutOfMemory(errorTail);
    const QString errors = QString::fromUtf8(errorTail).trimmed().right(kQuotedErrorChars);
    qCDebug(lcSketchvaneModel) << "DxfConverter::finish" << exitCode << status << process->readAllStandardOutput();
    // Deleted later because this runs in the process's own finished() signal; from here on
    // isRunning() is false.
    process.release()->deleteLater();
    const QString file = QDir(folder->path()).filePath(QLatin1String(kResultFile));
    // Tested before the crash and the exit codes, as a failed allocation can end the script either
    // way. A run that ended normally with code 0 goes on even if its error text speaks of memory.
    if ((status != QProcess::NormalExit || exitCode != 0) && outOfMemory) {
        fail(memoryMessage());
        return;
    }
    if (status != QProcess::NormalExit) {
        fail(tr("Der DXF-Umwandler ist abgestürzt."));
        return;
    }
    // Without any text a refusal falls through to the next case and is shown as code 4.
    if (exitCode == kRefusedExitCode && !errors.isEmpty()) {
        fail(errors);
        return;
    }
    if (exitCode != 0) {
        fail(errors.isEmpty() ? tr("Die DXF-Datei konnte nicht gelesen werden (Code %1).").arg(exitCode)
                              : tr("Die DXF-Datei konnte nicht gelesen werden:\n%1").arg(errors));
        return;
    }
    if (!QFileInfo(file).isFile()) {
        fail(tr("Der DXF-Umwandler hat kein Ergebnis geschrieben."));
        return;
    }
    result = file;
    Q_EMIT converted(result);
}

void DxfConverter::fail(const QString& message)
{
    qCDebug(lcSketchvaneModel) << "DxfConverter::fail" << message;
    result.clear();
    Q_EMIT failed(message);
}
