#pragma once

#include "vantrell/platform/ProcessorTimeLimit.h"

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
// only later; or, using none, when the clock has passed ProcessorTimeLimit::WallClockFactor times
// the limit. A new start or cancel() ends a run in progress, whose end is then never reported.
class DxfConverter : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeLimitMs = 30000;

    explicit DxfConverter(QObject* parent = nullptr);
    ~DxfConverter() override;

    // The interpreter and the script; absolute paths.
    void setInterpreter(const QString& path) { interpreter = path; }
    void setScript(const QString& path) { script = path; }
    QString getInterpreter() const { return interpreter; }
    QString getScript() const { return script; }
    // The processor time a run may use, for the next run.
    void setTimeLimit(int ms);
    // The program of the run in progress; 0 when there is none.
    qint64 processId() const;
    // "Module/DXF/DXFtoLines/main.py" below the application's folder.
    static QString defaultScript();

    // Starts converting the drawing; the previous result is dropped first.
    void start(const QString& drawing);
    // Ends the run in progress, unreported.
    void cancel();
    bool isRunning() const;
    // The result file of the last successful run; empty when there is none (also during a run).
    QString resultFile() const { return result; }

Q_SIGNALS:
    // The run ended with a result file.
    void converted(const QString& resultFile);
    // The run failed; `message` says why, for the user.
    void failed(const QString& message);

private:
    void finish(int exitCode, QProcess::ExitStatus status);
    void fail(const QString& message);
    void stop();
    // Reads the run's processor time; stops it when it is over the limit.
    void measure();

    QString interpreter;
    QString script;
    std::unique_ptr<QProcess> process;
    std::unique_ptr<QTemporaryDir> folder;
    QString result;
    ProcessorTimeLimit limit{DefaultTimeLimitMs};
    // Polls the run's processor time.
    QTimer meter;
    // The wall clock of a run that uses no processor time.
    QTimer watchdog;
};
