// The PCB layer converter that Vantrell runs from "Module/PCB": reads one Gerber or Excellon
// layer named by its layer switch and writes the layer's G-code into the working directory
// ("front.ngc", "back.ngc", "drill.ngc" or "outline.ngc"). The file appears whole or not at
// all: it is written beside and renamed into place. Errors go to standard error with a
// non-zero exit and leave no file; a refused layer is told why in the language Vantrell names in
// VANTRELL_LANGUAGE ("en", "ge" or "fa"), from the installation's translations.
#include "vantrell/platform/pcb2gcode/DrillProgram.h"
#include "vantrell/platform/pcb2gcode/IsolationMilling.h"
#include "vantrell/platform/pcb2gcode/OutlineMilling.h"
#include "vantrell/platform/pcb2gcode/StandinOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QTranslator>

namespace {

// Beyond this many millimetres from zero no desktop machine reaches.
const double kFarthestMm = 500;

bool convertLayer(const PcbStandin::StandinOptions& options, const QByteArray& input, PcbStandin::GcodeProgram& program,
                  QString& error)
{
    try {
        switch (options.layer) {
        case PcbStandin::StandinOptions::Layer::Front:
        case PcbStandin::StandinOptions::Layer::Back:
            return PcbStandin::IsolationMilling::write(options, input, program, error);
        case PcbStandin::StandinOptions::Layer::Drill:
            return PcbStandin::DrillProgram::write(options, input, program, error);
        case PcbStandin::StandinOptions::Layer::Outline:
            return PcbStandin::OutlineMilling::write(options, input, program, error);
        }
    } catch (const ClipperLib::clipperException& e) {
        // The polygon library's own complaint (coordinates out of its range).
        error = QString::fromLatin1(e.what());
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The program lies in "Module/PCB/pcb2gcode" of the installation folder.
    QTranslator translator;
    const QString language = qEnvironmentVariable("VANTRELL_LANGUAGE");
    if (!language.isEmpty()
        && translator.load(QStringLiteral("translation_") + language,
                           QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../../translations"))))
        QCoreApplication::installTranslator(&translator);
    QTextStream err(stderr);
    PcbStandin::StandinOptions options;
    QString error;
    if (!options.parse(app.arguments().mid(1), error)) {
        err << "pcb2gcode: " << error << '\n';
        return 2;
    }
    QFile input(options.input);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "pcb2gcode: cannot read " << options.input << ": " << input.errorString() << '\n';
        return 1;
    }
    PcbStandin::GcodeProgram program(options.metricOutput);
    if (!convertLayer(options, input.readAll(), program, error)) {
        err << "pcb2gcode: " << options.input << ": " << error << '\n';
        return 1;
    }
    if (program.largestCoordinate() > kFarthestMm) {
        err << "pcb2gcode: " << options.input << ": the layer reaches beyond ±500 mm\n";
        return 1;
    }
    QSaveFile output(options.outputName());
    if (!output.open(QIODevice::WriteOnly) || output.write(program.text()) != program.text().size() || !output.commit()) {
        err << "pcb2gcode: cannot write " << options.outputName() << ": " << output.errorString() << '\n';
        return 1;
    }
    QTextStream(stdout) << options.outputName() << ": " << program.lineCount() << " lines\n";
    return 0;
}
