/*
 * Turns one PCB layer record into a pcb2gcode run and reports its G-code or the reason there is
 * none. A start picks the argument builder by layer kind; the builder has the record's text
 * written to the input file, then adds the options, and only then is the program launched. Program
 * messages are collected while it runs, and at its end the output file is read back. Failures,
 * whether before, during or after the run, end in one shared refusal step. The layer kind selects
 * the files at both ends of a run, so it must not change in between.
 */
#include "vantrell/XToGcode/PCBSlicer.h"

#include "vantrell/Messages/Server.pb.h"
#include "vantrell/XToGcode/XToGcodeLog.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// A conversion of a large board takes seconds of processor time; one that uses this much hangs
// (one that stands still, using none, is stopped after ten times this).
const int kPcbProcessorLimitMs = 120000;
// Height the cutter is raised to for changing it, and the tabs' width, in millimetres.
const char kPcbZChange[] = "30";
const char kPcbBridgeWidth[] = "0.7";
// A tab leaves this much of the board's thickness.
const float kPcbBridgeHeight = 0.7f;

// Fixed-point text of a value: two decimals or none; -0 is written as 0.
QString pcbArgumentNumber(float value, int decimals)
{
    return QString::number(value == 0 ? 0.0 : double(value), 'f', decimals);
}

// Per layer kind: its switch, its input file and the program's output file, in "Module/PCB".
struct PcbRunFiles
{
    const char* layerSwitch;
    const char* input;
    const char* output;
};
// Indexed directly by layerKind, so the rows must stay in the order of the PCBLayerKind values:
// PCBLayerDrill is 2 and picks the third row.
const PcbRunFiles kPcbRunFiles[] = {
    {"--front", "top.b", "front.ngc"},
    {"--back", "bot.b", "back.ngc"},
    {"--drill", "drill.b", "drill.ngc"},
    {"--outline", "out.b", "outline.ngc"},
};

} // namespace

PCBSlicer::PCBSlicer(QObject* parent, const QString& installationDir)
    : QObject(parent), converter(kPcbProcessorLimitMs)
{
    // Made absolute here because the input path built from it is also handed to the program as an
    // argument.
    workingDir = QDir(installationDir).absoluteFilePath(QStringLiteral("Module/PCB"));
    connect(&converter, &ConverterProcess::outputReady, this, &PCBSlicer::gotProcessOUT);
    connect(&converter, &ConverterProcess::started, this, &PCBSlicer::processStarted);
    connect(&converter, &ConverterProcess::finished, this, &PCBSlicer::processFinished);
    // Two sources of a reason meet here. A run that did start is explained by the converter
    // itself; for one that did not, nothingToStart tells a layer that could not be prepared from a
    // program that would not launch.
    connect(&converter, &ConverterProcess::failed, this, [this] {
        if (converter.failure() != ConverterProcess::Failure::NotStarted)
            refuse(converter.failureText(QStringLiteral("pcb2gcode")));
        else
            refuse(nothingToStart.isEmpty()
                       ? tr("The converter %1 could not be started.").arg(QDir::toNativeSeparators(programPath()))
                       : nothingToStart);
    });
}

void PCBSlicer::refuse(const QString& reason)
{
    Q_EMIT refused(reason);
    Q_EMIT calculationDone(QString());
}

// Each case tests the pointers before it calls its builder, because the builders dereference the
// record unchecked. A null `files`, a missing record or a kind that was never set (-1) leaves
// `ready` false and ends in a refusal.
void PCBSlicer::startProcess(PCBLayerFiles* files)
{
    // A run still going uses the same files: it ends before they are rewritten.
    converter.stop();
    // Both texts belong to a single run; left over, they would give a later failure the wrong
    // reason.
    programOutput.clear();
    nothingToStart.clear();
    bool ready = false;
    switch (layerKind) {
    case PCBLayerFront:
        ready = files && files->top && setFrontArgs(files);
        break;
    case PCBLayerBack:
        ready = files && files->bot && setBackArgs(files);
        break;
    case PCBLayerDrill:
        ready = files && files->drill && setDrillArgs(files);
        break;
    case PCBLayerOutline:
        ready = files && files->outline && setOutlineArgs(files);
        break;
    default:
        break;
    }
    if (!ready) {
        // A reason already set by prepareRun is more exact than this general one and is kept.
        if (nothingToStart.isEmpty())
            nothingToStart = tr("There is no layer of this kind to convert.");
        // The failure handler reads nothingToStart, so the reason has to be in place before this
        // call.
        converter.startFailed();
        return;
    }
    converter.start(programPath(), arguments, workingDir);
}

QString PCBSlicer::programPath() const
{
    return QDir(workingDir).absoluteFilePath(QStringLiteral("pcb2gcode/pcb2gcode"));
}

// Uses layerKind as a table index without a check; that holds because the builders are reached
// only through the switch in startProcess. It also resets the argument list, so a builder must
// call it before adding options of its own.
bool PCBSlicer::prepareRun(const std::string& data)
{
    arguments.clear();
    arguments << QLatin1String(kPcbRunFiles[layerKind].layerSwitch) << inputPath();
    // Only this run's output may be read afterwards.
    QFile::remove(outputPath());
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir(workingDir).mkpath(QStringLiteral("."));
    // This local file is closed when the function returns, which puts the whole text on disk
    // before startProcess launches the program that reads it.
    QFile input(inputPath());
    const qint64 size = qint64(data.size());
    // Fewer bytes accepted than the record holds counts as a failure too, so that no shortened
    // layer is converted.
    if (!input.open(QIODevice::WriteOnly | QIODevice::Truncate) || input.write(data.data(), size) != size) {
        qCDebug(lcXToGcode) << "PCBSlicer: cannot write" << input.fileName() << input.errorString();
        nothingToStart = tr("The layer cannot be handed to the converter: its folder %1 cannot be written (%2).")
                             .arg(QDir::toNativeSeparators(workingDir), input.errorString());
        return false;
    }
    return true;
}

// Derives two values: the offset is the cutter's radius and the vertical feed is half the milling
// feed. A 0.2 mm cutter at feed 300 gives offset 0.10, mill-feed 300.00 and mill-vertfeed 150.00.
// The engraving height is passed with the sign it has in the record.
void PCBSlicer::setCopperArgs(float zSafe, float engraveHeight, float diameter, float feedrate, float spindleSpeed,
                              int isolatePasses)
{
    arguments << QStringLiteral("--metric") << QStringLiteral("--metricoutput")
              << QStringLiteral("--zsafe") << pcbArgumentNumber(zSafe, 2)
              << QStringLiteral("--zchange") << QLatin1String(kPcbZChange)
              << QStringLiteral("--zwork") << pcbArgumentNumber(engraveHeight, 2)
              << QStringLiteral("--offset") << pcbArgumentNumber(diameter * 0.5f, 2)
              << QStringLiteral("--mill-feed") << pcbArgumentNumber(feedrate, 2)
              << QStringLiteral("--mill-vertfeed") << pcbArgumentNumber(feedrate * 0.5f, 2)
              << QStringLiteral("--extra-passes") << pcbArgumentNumber(float(isolatePasses), 0)
              << QStringLiteral("--vectorial")
              << QStringLiteral("--mill-speed") << pcbArgumentNumber(spindleSpeed, 0);
}

bool PCBSlicer::setFrontArgs(PCBLayerFiles* files)
{
    const PCB_Top_File& record = *files->top;
    if (!prepareRun(record.data()))
        return false;
    setCopperArgs(record.z_safe(), record.engrave_heigth(),
                  record.cutter().diameter(), record.cutter().feedrate(), record.cutter().spindel_speed(),
                  record.isolate_passes());
    return true;
}

bool PCBSlicer::setBackArgs(PCBLayerFiles* files)
{
    const PCB_Bot_File& record = *files->bot;
    if (!prepareRun(record.data()))
        return false;
    setCopperArgs(record.z_safe(), record.engrave_heigth(),
                  record.cutter().diameter(), record.cutter().feedrate(), record.cutter().spindel_speed(),
                  record.isolate_passes());
    // The only option in which the back's list differs from the front's, apart from the layer
    // switch and the input path.
    arguments << QStringLiteral("--mirror-absolute=0");
    return true;
}

bool PCBSlicer::setDrillArgs(PCBLayerFiles* files)
{
    const PCB_Drill_File& record = *files->drill;
    if (!prepareRun(record.data()))
        return false;
    // The drill depth is forced below the surface whatever sign the record uses: 1.8 and -1.8 both
    // become -1.80.
    arguments << QStringLiteral("--metric") << QStringLiteral("--metricoutput")
              << QStringLiteral("--zsafe") << pcbArgumentNumber(record.z_safe(), 2)
              << QStringLiteral("--zchange") << QLatin1String(kPcbZChange)
              << QStringLiteral("--zdrill") << pcbArgumentNumber(-std::fabs(record.drill_heigth()), 2)
              << QStringLiteral("--drill-feed") << pcbArgumentNumber(record.feed(), 2)
              << QStringLiteral("--drill-speed") << pcbArgumentNumber(record.spindle_speed(), 0)
              << QStringLiteral("--nog81") << QStringLiteral("--optimise") << QStringLiteral("--vectorial");
    return true;
}

bool PCBSlicer::setOutlineArgs(PCBLayerFiles* files)
{
    qCDebug(lcXToGcode) << "PCBSlicer::setOutlineArgs";
    const PCB_Outline_File& record = *files->outline;
    if (!prepareRun(record.data()))
        return false;
    const Cutter& cutter = record.cutter();
    // Cut depth and tab height are both measured from the surface, downwards negative. With a cut
    // of 1.6 mm, zcut is -1.60 and zbridges is 0.7 - 1.6 = -0.90, so the cutter passes over a tab
    // 0.7 mm above the bottom of the cut. Like the drill depth, the cut depth may carry either
    // sign in the record.
    arguments << QStringLiteral("--metric") << QStringLiteral("--metricoutput")
              << QStringLiteral("--zsafe") << pcbArgumentNumber(record.z_safe(), 2)
              << QStringLiteral("--zchange") << QLatin1String(kPcbZChange)
              << QStringLiteral("--zcut") << pcbArgumentNumber(-std::fabs(record.cut_heigth()), 2)
              << QStringLiteral("--cutter-diameter") << pcbArgumentNumber(cutter.diameter(), 2)
              << QStringLiteral("--cut-feed") << pcbArgumentNumber(cutter.feedrate(), 2)
              << QStringLiteral("--cut-speed") << pcbArgumentNumber(cutter.spindel_speed(), 0)
              << QStringLiteral("--cut-infeed") << pcbArgumentNumber(cutter.schrupp_heigth(), 2)
              << QStringLiteral("--bridgesnum") << pcbArgumentNumber(float(record.bridges_num()), 0)
              << QStringLiteral("--bridges") << QLatin1String(kPcbBridgeWidth)
              << QStringLiteral("--zbridges") << pcbArgumentNumber(kPcbBridgeHeight - std::fabs(record.cut_heigth()), 2)
              << QStringLiteral("--optimise") << QStringLiteral("--vectorial");
    return true;
}

QString PCBSlicer::inputPath() const
{
    // Keeps a kind outside the table, such as the initial -1, from indexing past its ends; the
    // path is then empty.
    if (layerKind < PCBLayerFront || layerKind > PCBLayerOutline)
        return QString();
    return QDir(workingDir).absoluteFilePath(QLatin1String(kPcbRunFiles[layerKind].input));
}

QString PCBSlicer::outputPath() const
{
    if (layerKind < PCBLayerFront || layerKind > PCBLayerOutline)
        return QString();
    return QDir(workingDir).absoluteFilePath(QLatin1String(kPcbRunFiles[layerKind].output));
}

// Output can arrive in several pieces, so each is appended; processFinished needs the whole text
// to find the last lines.
void PCBSlicer::gotProcessOUT()
{
    qCDebug(lcXToGcode) << "PCBSlicer::gotProcessOUT";
    const QString text = QString::fromLocal8Bit(converter.readOutput());
    qCDebug(lcXToGcode).noquote() << text;
    programOutput += text;
}

void PCBSlicer::processStarted()
{
    qCDebug(lcXToGcode) << "PCBSlicer::processStarted";
}

// The output file decides the result, not the exit code: any text in it is delivered as G-code,
// and the code appears only in the log and the fallback message. Because prepareRun removed the
// former file, what is found here comes from the current run.
void PCBSlicer::processFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCDebug(lcXToGcode) << "PCBSlicer::processFinished" << exitCode << exitStatus;
    // Emptied first, so that an output file that cannot be opened takes the refusal path instead
    // of repeating earlier G-code.
    gcode.clear();
    QFile output(outputPath());
    if (output.open(QIODevice::ReadOnly | QIODevice::Text)) {
        gcode = QString::fromUtf8(output.readAll());
        output.close();
    }
    if (!gcode.isEmpty()) {
        Q_EMIT calculationDone(gcode);
        return;
    }
    // The program's own words say why; its last few lines are the ones that do. It names itself
    // and the layer's copy in this folder before each complaint; the user knows the layer by the
    // file they chose, which the page names.
    constexpr int ReasonLines = 4;
    const QString program = QStringLiteral("pcb2gcode: ");
    const QString copy = inputPath() + QStringLiteral(": ");
    QStringList lines = programOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Ten lines are cut to those from index 6 on; with three lines the start would be negative, so
    // it is held at 0 and all three stay.
    lines = lines.mid(std::max(0, int(lines.size()) - ReasonLines));
    // The program's name stands before the path, so it has to go first for the path to be at the
    // start of the line. "pcb2gcode: ", the input path and ": bad file" leave "bad file".
    for (QString& line : lines) {
        if (line.startsWith(program))
            line.remove(0, program.size());
        if (line.startsWith(copy))
            line.remove(0, copy.size());
    }
    // Trimming makes output of nothing but blanks count as silence, and the user then gets the
    // exit code instead of an empty reason.
    const QString said = lines.join(QLatin1Char('\n')).trimmed();
    refuse(said.isEmpty() ? tr("The converter ended with code %1 and wrote no G-code.").arg(exitCode) : said);
}
