#include "vantrell/XToGcode/DXFSlicer.h"

#include "vantrell/XToGcode/DxfDrawingCheck.h"
#include "vantrell/XToGcode/XToGcodeLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

// The processor time a run may use: a drawing of the test data takes about 30 s.
const int kDxfProcessorLimitMs = 120000;
// Depths of a pocket or cut job: practically zero, one pass along the contours.
const double kDxfContourDepth = 1e-7;
// The files of a run, in "Module/DXF". dxf2gcode appends ".ngc" to the export path.
const char kDxfDrawing[] = "buffer.dxf";
const char kDxfExportBase[] = "out";
const char kDxfExport[] = "out.ngc";
// What is kept of the program's output to name its error.
const int kDxfOutputTail = 4096;
// The launcher's exit code for a drawing it refuses (a block that inserts itself, block references
// that unfold into too many entities), with the reason as the last line of its output.
const int kDxfRefusedExitCode = 4;

// Whether the export cuts anything: a feed move along X or Y, or a drilling plunge in Z.
bool dxfExportCuts(const QString& text)
{
    static const QRegularExpression cut(QStringLiteral("^\\s*G0?[123]\\b[^(\\n]*[XYZ]"),
                                        QRegularExpression::MultilineOption);
    return cut.match(text).hasMatch();
}

// A value in dxf2gcode's configuration: at most six significant digits (1e-07, 12000, 0.5).
QByteArray dxfConfigNumber(double value)
{
    return QByteArray::number(value, 'g', 6);
}

// One "key = value" line to write; `found` tells whether it was.
struct DxfConfigLine
{
    const char* key;
    QByteArray line;
    bool found = false;
};

// Replaces the value line of each of `keys` whose key `match` recognises; true when the line was one.
bool replaceDxfConfigLine(QByteArray& line, const QRegularExpressionMatch& match, std::vector<DxfConfigLine>& keys)
{
    if (!match.hasMatch())
        return false;
    for (DxfConfigLine& key : keys) {
        if (match.capturedRef(1) == QLatin1String(key.key)) {
            line = key.line;
            key.found = true;
            return true;
        }
    }
    return false;
}

bool allDxfConfigLinesFound(const std::vector<DxfConfigLine>& keys)
{
    return std::all_of(keys.begin(), keys.end(), [](const DxfConfigLine& key) { return key.found; });
}

} // namespace

DXFSlicer::DXFSlicer(QObject* parent, const QString& installationDir)
    : QObject(parent),
      program(QDir(installationDir).absoluteFilePath(QStringLiteral("Module/DXF"))),
      converter(kDxfProcessorLimitMs)
{
    connect(&converter, &ConverterProcess::outputReady, this, &DXFSlicer::gotProcessOUT);
    connect(&converter, &ConverterProcess::started, this, &DXFSlicer::processStarted);
    connect(&converter, &ConverterProcess::finished, this, &DXFSlicer::processFinished);
    connect(&converter, &ConverterProcess::failed, this, [this] {
        if (converter.failure() != ConverterProcess::Failure::NotStarted)
            finishRun(QString(), converter.failureText(QStringLiteral("dxf2gcode")));
        else if (error.isEmpty())
            finishRun(QString(), tr("dxf2gcode could not be started (%1).").arg(Dxf2GcodeProgram::interpreter()));
        else
            finishRun(QString(), error);
    });
}

QString DXFSlicer::modulePath(const char* name) const
{
    return QDir(program.workingDir()).absoluteFilePath(QLatin1String(name));
}

void DXFSlicer::startProcess(DXFSlicerSettings* settings)
{
    // A run still going uses the same files: it ends before they are rewritten.
    converter.stop();
    error.clear();
    outputTail.clear();
    skippedKinds.clear();
    if (!settings) {
        error = tr("There is no drawing to convert.");
        converter.startFailed();
        return;
    }
    const DxfDrawingCheck check(settings->fileBytes);
    skippedKinds = check.skippedKinds();
    if (!check.outOfReach().isEmpty()) {
        error = tr("%1 lies beyond any machine's reach (%2): the drawing is not converted.")
                    .arg(check.outOfReach(), QString::number(check.farValue(), 'g', 6));
        converter.startFailed();
        return;
    }
    if (!prepareRun(*settings)) {
        error = tr("The drawing or dxf2gcode's configuration cannot be written in %1.").arg(program.workingDir());
        converter.startFailed();
        return;
    }
    converter.start(Dxf2GcodeProgram::interpreter(),
                    program.arguments(modulePath(kDxfDrawing), modulePath(kDxfExportBase)),
                    program.workingDir(), program.environment());
    qCDebug(lcXToGcode) << "startProcess done";
}

bool DXFSlicer::prepareRun(const DXFSlicerSettings& settings)
{
    QDir().mkpath(program.workingDir());
    // Only this run's export may be read afterwards.
    QFile::remove(modulePath(kDxfExport));
    // dxf2gcode would convert an old drawing as if it were this one.
    QFile drawing(modulePath(kDxfDrawing));
    if (!drawing.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || drawing.write(settings.fileBytes) != settings.fileBytes.size()) {
        qCDebug(lcXToGcode) << "DXFSlicer: cannot write" << drawing.fileName() << drawing.errorString();
        return false;
    }
    drawing.close();
    program.discardReplacedConfiguration();
    return program.installMissingConfiguration() && rewriteConfig(settings);
}

bool DXFSlicer::rewriteConfig(const DXFSlicerSettings& settings)
{
    // Both flags count as a pocket job.
    const bool contours = settings.infill || !settings.engrave;
    const double sliceDepth = contours ? kDxfContourDepth : double(settings.depthPerPass);
    const double millDepth = -std::fabs(contours ? kDxfContourDepth : double(settings.thickness));
    const double feed = settings.feedrate;
    const double speed = settings.speed;
    if (!std::isfinite(sliceDepth) || !std::isfinite(millDepth) || !std::isfinite(feed) || !std::isfinite(speed)) {
        qCDebug(lcXToGcode) << "DXFSlicer: the job's values are no numbers" << sliceDepth << millDepth << feed << speed;
        return false;
    }

    QFile file(program.configFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcXToGcode) << "DXFSlicer: cannot read" << file.fileName() << file.errorString();
        return false;
    }
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();

    // configobj's syntax: "[Section]", "[[Subsection]]", "key = value"; only a line that starts
    // with the key is its value, never a longer key ("f_g1_plane_identifiers") or a comment.
    static const QRegularExpression section(QStringLiteral("^\\s*\\[\\s*([^\\[\\]]*?)\\s*\\]\\s*(#.*)?$"));
    static const QRegularExpression subsection(QStringLiteral("^\\s*\\[\\[\\s*([^\\[\\]]*?)\\s*\\]\\]\\s*(#.*)?$"));
    static const QRegularExpression keyLine(QStringLiteral("^\\s*(\\w+)\\s*="));
    std::vector<DxfConfigLine> depthAndFeed{
        {"axis3_slice_depth", "    axis3_slice_depth = " + dxfConfigNumber(sliceDepth)},
        {"axis3_mill_depth", "    axis3_mill_depth = " + dxfConfigNumber(millDepth)},
        {"f_g1_plane", "    f_g1_plane = " + dxfConfigNumber(feed)},
    };
    // The tool every layer uses: tool 1 of the tool table.
    std::vector<DxfConfigLine> tool{
        {"diameter", "        diameter = 0"},
        {"speed", "        speed = " + dxfConfigNumber(speed)},
        {"start_radius", "        start_radius = 0"},
    };
    QString currentSection;
    QString currentSubsection;
    for (QByteArray& line : lines) {
        // Latin-1 maps every byte to one character, so no line is changed by reading it.
        const QString text = QString::fromLatin1(line);
        const QRegularExpressionMatch sub = subsection.match(text);
        if (sub.hasMatch()) {
            currentSubsection = sub.captured(1);
            continue;
        }
        const QRegularExpressionMatch top = section.match(text);
        if (top.hasMatch()) {
            currentSection = top.captured(1);
            currentSubsection.clear();
            continue;
        }
        const QRegularExpressionMatch key = keyLine.match(text);
        if (currentSection == QLatin1String("Tool_Parameters")) {
            if (currentSubsection == QLatin1String("1"))
                replaceDxfConfigLine(line, key, tool);
            continue;
        }
        replaceDxfConfigLine(line, key, depthAndFeed);
    }
    // A key left out would take dxf2gcode's default, a depth of several millimetres.
    if (!allDxfConfigLinesFound(depthAndFeed) || !allDxfConfigLinesFound(tool)) {
        qCDebug(lcXToGcode) << "DXFSlicer: the configuration lacks the depths, the feed or tool 1" << file.fileName();
        return false;
    }

    QSaveFile output(program.configFile());
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCDebug(lcXToGcode) << "DXFSlicer: cannot write" << output.fileName() << output.errorString();
        return false;
    }
    output.write(lines.join('\n'));
    return output.commit();
}

void DXFSlicer::gotProcessOUT()
{
    const QByteArray output = converter.readOutput();
    qCDebug(lcXToGcode).noquote() << QString::fromLocal8Bit(output);
    outputTail.append(output);
    outputTail = outputTail.right(kDxfOutputTail);
}

QString DXFSlicer::programFailure(int exitCode) const
{
    // A Python error ends with a line such as "RecursionError: maximum recursion depth exceeded".
    const QList<QByteArray> lines = outputTail.trimmed().split('\n');
    const QString last = QString::fromLocal8Bit(lines.last().trimmed());
    if (last.isEmpty())
        return tr("dxf2gcode ended with code %1 and exported nothing.").arg(exitCode);
    if (exitCode == kDxfRefusedExitCode)
        return last;
    return tr("dxf2gcode could not convert the drawing: %1").arg(last);
}

void DXFSlicer::processStarted()
{
    qCDebug(lcXToGcode) << "DXFSlicer::processStarted";
}

void DXFSlicer::processFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCDebug(lcXToGcode) << "DXFSlicer::processFinished" << exitCode << exitStatus;
    // dxf2gcode replaced a file it could not read by its defaults: the export used other
    // depths than the job's.
    if (program.discardReplacedConfiguration()) {
        finishRun(QString(), tr("dxf2gcode could not read its configuration and used its own; run the conversion again."));
        return;
    }
    // The rest of the output, which may hold the error's last line.
    gotProcessOUT();
    if (exitCode != 0 && converter.saidOutOfMemory()) {
        finishRun(QString(), ConverterProcess::memoryText(QStringLiteral("dxf2gcode"), converter.memoryLimit()));
        return;
    }
    QFile output(modulePath(kDxfExport));
    if (!output.open(QIODevice::ReadOnly | QIODevice::Text)) {
        finishRun(QString(), programFailure(exitCode));
        return;
    }
    const QString text = QString::fromUtf8(output.readAll());
    if (!dxfExportCuts(text)) {
        finishRun(QString(), skippedKinds.isEmpty() ? tr("nothing to cut in this drawing")
                                                    : tr("nothing to cut in this drawing (skipped: %1)").arg(skippedKinds));
        return;
    }
    finishRun(text, QString());
}

void DXFSlicer::finishRun(const QString& text, const QString& reason)
{
    gcode = text;
    error = reason;
    if (!error.isEmpty())
        qCDebug(lcXToGcode) << "DXFSlicer:" << error;
    Q_EMIT calculationDone();
}
