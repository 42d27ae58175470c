#pragma once

#include "vantrell/XToGcode/ConverterProcess.h"
#include "vantrell/XToGcode/PCBLayerFiles.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QStringList>

// Which layer a PCBSlicer converts (a plain int, set by the owner after construction).
enum PCBLayerKind : int {
    PCBLayerFront = 0,
    PCBLayerBack = 1,
    PCBLayerDrill = 2,
    PCBLayerOutline = 3,
};

// Converts one PCB layer to G-code with the pcb2gcode program of the installation folder
// ("Module/PCB/pcb2gcode/pcb2gcode"): writes the layer record's text to the layer's input file
// in "Module/PCB", runs the program with an argument list built from the record, and hands the
// program's output file back through calculationDone. The four layer kinds use files of their
// own, so one instance per kind can run at the same time.
//
// Every start yields exactly one calculationDone: the G-code, or an empty text when the input
// file cannot be written, the program cannot start, fails, crashes, uses more processor time than
// its limit, or stands still (neither computing nor waiting for a processor) for the standstill
// window; a program that a busy machine starves is never stopped for it. A start while a run is
// going stops that run; its end is no longer reported.
class PCBSlicer : public QObject
{
    Q_OBJECT
public:
    // `installationDir`: the folder holding "Module"; the application's folder unless a test
    // says otherwise.
    explicit PCBSlicer(QObject* parent = nullptr,
                       const QString& installationDir = QCoreApplication::applicationDirPath());
    // Stops a running conversion and waits for its end.
    ~PCBSlicer() override = default;

    void setLayerKind(int kind) { layerKind = kind; }
    int getLayerKind() const { return layerKind; }
    // "Module/PCB" of the installation folder, absolute.
    QString getWorkingDir() const { return workingDir; }
    // How long by the clock a run's program may stand still, waiting for something that never
    // comes.
    void setStandstillWindow(int milliseconds) { converter.setStandstillWindow(milliseconds); }

    // Starts one conversion of the record of this instance's kind in `files`.
    void startProcess(PCBLayerFiles* files);

Q_SIGNALS:
    void calculationDone(QString gcode);
    // Comes just before an empty calculationDone: why there is no G-code, in words for the user
    // (the last lines the program wrote, when it wrote any, without the program's name and its
    // copy of the layer).
    void refused(QString reason);

private Q_SLOTS:
    void gotProcessOUT();
    void processStarted();
    void processFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    // The argument builders: the list for the record, after writing its input file. False when
    // the input file cannot be written.
    bool setFrontArgs(PCBLayerFiles* files);
    bool setBackArgs(PCBLayerFiles* files);
    bool setDrillArgs(PCBLayerFiles* files);
    bool setOutlineArgs(PCBLayerFiles* files);
    // The options the two copper layers share.
    void setCopperArgs(float zSafe, float engraveHeight, float diameter, float feedrate, float spindleSpeed,
                       int isolatePasses);
    // Starts the list with the layer switch and input path, removes the layer's old output and
    // writes `data` into its input file; false when that cannot be written.
    bool prepareRun(const std::string& data);
    // The program, below "Module/PCB".
    QString programPath() const;
    // The layer's copy that the program reads, and the G-code it writes, in "Module/PCB".
    QString inputPath() const;
    QString outputPath() const;

    // Emits refused with the reason, then the empty result.
    void refuse(const QString& reason);

    QString gcode;
    // What the program has written to its output and error channels during the current run.
    QString programOutput;
    // Why the current run had nothing to start (no record of its kind, or its input could not be
    // written); empty else.
    QString nothingToStart;
    int layerKind = -1;
    QStringList arguments;
    QString workingDir;
    ConverterProcess converter;
};
