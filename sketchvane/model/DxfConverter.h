#pragma once

#include "vantrell/platform/ProcessorTimeLimit.h"
#include "vantrell/platform/ProgramMemoryLimit.h"
#include "vantrell/platform/ProgramStandstill.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <memory>

class QTemporaryDir;

// One run of the DXF converter script at a time, without blocking: the system's Python
// (/usr/bin/python3 unless set otherwise) runs "Module/DXF/DXFtoLines/main.py" of the
// application's folder with the arguments "-i" and the drawing's absolute path, in a private
// temporary folder of its own, where it writes "paths.txt". A result counts only after a normal
// exit with code 0 that left the file; anything else is a failure with a message (a drawing the
// script refuses, with nothing to import or a coordinate beyond reach, with the script's own
// words). A run is stopped as failed when the script and the programs it starts have used more
// than the time limit of processor time, so that a busy machine converts what a quiet one does,
// only later; or when it has stood still (neither computing nor waiting for a processor) for
// ProcessorTimeLimit::WallClockFactor times the limit; where its processor time cannot be read (no
// /proc), when it has run that long by the clock; when it holds more memory than its memory limit
// (or fails an allocation against it, see ProgramMemoryLimit); when it has written more than
// OutputLimitBytes on its output and error channels together, of which only the last part of the
// error text is kept for the message. Each of those messages names the converter's
// script and the drawing by their file names. Stopping a run never waits for its program without end (see ProgramKill). While it
// runs, progressed() tells how far
// it is: the step the script reports on its output and the processor time used. A new start or
// cancel() ends a run in progress, whose end is then never reported.
class DxfConverter : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeLimitMs = 30000;
    static constexpr qint64 DefaultMemoryLimitBytes = 2000000000;
    // What the script may write in one run: its reports and error text are a few lines.
    static constexpr qint64 OutputLimitBytes = 16000000;

    // The steps of a run, as the script reports them.
    enum class Step { Starting, Reading, Loading, Converting };
    struct Progress
    {
        Step step = Step::Starting;
        // Bytes of the drawing read, entities converted; `total` 0 when the step has no count.
        qint64 done = 0;
        qint64 total = 0;
        qint64 processorMs = 0;
    };

    explicit DxfConverter(QObject* parent = nullptr);
    ~DxfConverter() override;

    // The interpreter and the script; absolute paths.
    void setInterpreter(const QString& path) { interpreter = path; }
    void setScript(const QString& path) { script = path; }
    QString getInterpreter() const { return interpreter; }
    QString getScript() const { return script; }
    // The processor time a run may use, for the next run.
    void setTimeLimit(int ms);
    int timeLimit() const { return int(limit.limitMs()); }
    // The memory a run's program may hold, for the next run.
    void setMemoryLimit(qint64 bytes) { memory.setLimitBytes(bytes); }
    // The program of the run in progress; 0 when there is none.
    qint64 processId() const;
    // "Module/DXF/DXFtoLines/main.py" below the application's folder.
    static QString defaultScript();

    // Starts converting the drawing `file`; the previous result is dropped first.
    void start(const QString& file);
    // Ends the run in progress, unreported.
    void cancel();
    bool isRunning() const;
    // The result file of the last successful run; empty when there is none (also during a run).
    QString resultFile() const { return result; }
    // How far the run in progress is.
    Progress progress() const { return now; }

Q_SIGNALS:
    // The run has come further, or used more processor time.
    void progressed();
    // The run ended with a result file.
    void converted(const QString& resultFile);
    // The run failed; `message` says why, for the user.
    void failed(const QString& message);

private:
    void finish(int exitCode, QProcess::ExitStatus status);
    void fail(const QString& message);
    // Ends the run's program; false when it did not end when killed.
    bool stop();
    // Ends the run's program and fails with `message`, saying also when the program did not end.
    void stopFailed(const QString& message);
    // Reads the run's processor time; stops it when it is over the limit or stands still.
    void measure();
    // Takes the script's reports of how far it is.
    void readReports();
    // Keeps the end of the script's error text.
    void readErrors();
    // Stops a run that has written more than OutputLimitBytes; true when it did.
    bool stopFlood();
    // The message of a run stopped for its memory.
    QString memoryMessage() const;

    QString interpreter;
    QString script;
    // The drawing of the current or last run, an absolute path.
    QString drawing;
    std::unique_ptr<QProcess> process;
    std::unique_ptr<QTemporaryDir> folder;
    QString result;
    ProcessorTimeLimit limit{DefaultTimeLimitMs};
    ProgramStandstill standstill{qint64(DefaultTimeLimitMs) * ProcessorTimeLimit::WallClockFactor};
    ProgramMemoryLimit memory{DefaultMemoryLimitBytes};
    // What the run's program has written so far, and the end of its error text.
    qint64 outputRead = 0;
    QByteArray errorTail;
    Progress now;
    // Polls the run's processor time.
    QTimer meter;
};
