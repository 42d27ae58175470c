#pragma once

#include <QString>
#include <QStringList>

namespace PcbStandin {

// The command line of the stand-in: one layer switch with its input file and the options of
// that layer. Lengths in millimetres and feeds in mm/min once read (given in inches without
// --metric).
struct StandinOptions
{
    enum class Layer { Front, Back, Drill, Outline };

    Layer layer = Layer::Front;
    QString input;
    bool metricOutput = false;
    bool optimise = false;
    double zsafe = 0;
    double zchange = 0;
    // Copper layers.
    double zwork = 0;
    double offset = 0;
    double millFeed = 0;
    double millVertFeed = 0;
    int extraPasses = 0;
    double millSpeed = 0;
    bool mirrorAbsolute = false;
    // Drill layer.
    double zdrill = 0;
    double drillFeed = 0;
    double drillSpeed = 0;
    // Outline layer.
    double zcut = 0;
    double cutterDiameter = 0;
    double cutFeed = 0;
    double cutSpeed = 0;
    double cutInfeed = 0;
    int bridgesNum = 0;
    double bridges = 0;
    double zbridges = 0;

    // Reads the arguments (without the program name). False with the reason for an unknown
    // option, a missing or unreadable value, or a value no machine should run with.
    bool parse(const QStringList& arguments, QString& error);
    // The file the layer's program goes to, in the working directory: "front.ngc", "back.ngc",
    // "drill.ngc" or "outline.ngc".
    QString outputName() const;
    // The layer's name in the program's comments.
    QString layerName() const;
};

} // namespace PcbStandin
