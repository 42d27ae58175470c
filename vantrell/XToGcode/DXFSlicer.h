#pragma once

#include "vantrell/XToGcode/ConverterProcess.h"
#include "vantrell/XToGcode/DXFSlicerSettings.h"
#include "vantrell/platform/Dxf2GcodeProgram.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QString>

// Converts a DXF drawing to G-code with dxf2gcode: writes the drawing to "Module/DXF/buffer.dxf",
// adapts dxf2gcode's configuration to the job, runs the program and reads the G-code it exported
// to "Module/DXF/out.ngc".
//
// dxf2gcode follows the drawing's contours with a tool of diameter 0. An engraving job gets the
// cutter's depth per pass and the material's thickness as depths; pocket and cut jobs get depths
// of practically zero, and the splitter adds the cutter radius and the depth passes afterwards.
//
// Every start yields exactly one calculationDone, after which getGcode() holds the exported text,
// or the empty text when the drawing holds a coordinate beyond any machine's reach, a block that
// inserts itself or block references that unfold into too many entities (the launcher refuses
// them before dxf2gcode reads the drawing, and unfolds arrays of block copies into their copies),
// the drawing or the configuration cannot be written, the program cannot start, fails, crashes,
// uses more processor time or memory than its limits, writes more than the bound of its output,
// stands still (neither computing nor waiting for a processor) for the standstill window, or
// exports nothing to cut; getError() then says why in plain words. A program that a busy machine
// starves is never stopped for it. A start while a run is going stops that run; its end is no
// longer reported.
class DXFSlicer : public QObject
{
    Q_OBJECT
public:
    // `installationDir`: the folder holding "Module"; the application's folder unless a test
    // says otherwise.
    explicit DXFSlicer(QObject* parent = nullptr,
                       const QString& installationDir = QCoreApplication::applicationDirPath());
    // Stops a running conversion and waits for its end.
    ~DXFSlicer() override = default;

    // "Module/DXF" of the installation folder, absolute.
    QString getWorkingDir() const { return program.workingDir(); }
    // How much processor time a run may use before it is stopped and reported as failed.
    void setProcessorTimeLimit(int milliseconds) { converter.setProcessorTimeLimit(milliseconds); }
    // How long by the clock a run's program may stand still, waiting for something that never
    // comes.
    void setStandstillWindow(int milliseconds) { converter.setStandstillWindow(milliseconds); }
    // How much memory a run's program may hold before it is stopped and reported as failed.
    void setMemoryLimit(qint64 bytes) { converter.setMemoryLimit(bytes); }

    // Starts one conversion of the job; the owner keeps `settings` unchanged until
    // calculationDone.
    void startProcess(DXFSlicerSettings* settings);
    // The text of the last conversion; valid after calculationDone.
    QString getGcode() const { return gcode; }
    // Why the last conversion gave no text, for the user; empty when it gave one.
    QString getError() const { return error; }

Q_SIGNALS:
    void calculationDone();

private Q_SLOTS:
    void gotProcessOUT();
    void processStarted();
    void processFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    // Writes the drawing and the configuration; false when either cannot be written.
    bool prepareRun(const DXFSlicerSettings& settings);
    // Sets the job's depths, feed and tool in dxf2gcode's configuration file.
    bool rewriteConfig(const DXFSlicerSettings& settings);
    QString modulePath(const char* name) const;
    void finishRun(const QString& text, const QString& reason);
    // Why the program gave no export: the last line it wrote, which names its error.
    QString programFailure(int exitCode) const;

    QString gcode;
    QString error;
    // What the drawing of the current run holds.
    QString skippedKinds;
    // The last lines the program wrote.
    QByteArray outputTail;
    Dxf2GcodeProgram program;
    ConverterProcess converter;
};
