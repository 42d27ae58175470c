/*
 * Turns the command line into the fields of StandinOptions and refuses values that the chosen
 * layer cannot be run with. parse() works in two stages: Qt's parser first sorts the arguments
 * into options, then the one chosen layer decides which of them are read, converted to millimetres
 * and checked. The first problem found ends up in `error` and later steps leave it alone.
 * outputName() and layerName() depend only on the layer, so they mean something only after parse()
 * has succeeded.
 */
#include "vantrell/platform/pcb2gcode/StandinOptions.h"

#include <QCommandLineParser>

namespace PcbStandin {

namespace {

// Millimetres in an inch, the factor for lengths and feeds given without --metric: 0.1 becomes
// 2.54.
const double kOptionInch = 25.4;
// More rings or tabs than this is a typing error, not a job.
const int kMostRepeats = 100;

} // namespace

// Fields are filled as the reading goes on, so after a false return some may already hold new
// values; the options are fit for use only when it returns true.
bool StandinOptions::parse(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    // Without this, Qt would take "-zsafe" for a cluster of one-letter options; now one dash and
    // two mean the same.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The order must match the enum Layer, since the position in this list is cast to the enum
    // below: "drill" at index 2 becomes Layer::Drill.
    const QStringList layers{QStringLiteral("front"), QStringLiteral("back"), QStringLiteral("drill"), QStringLiteral("outline")};
    for (const QString& name : layers)
        parser.addOption(QCommandLineOption(name, QStringLiteral("layer file"), QStringLiteral("file")));
    // "vectorial" and "nog81" are registered so that the parser does not refuse them as unknown;
    // their presence is not looked at afterwards.
    const QStringList flags{QStringLiteral("metric"), QStringLiteral("metricoutput"), QStringLiteral("vectorial"),
                            QStringLiteral("optimise"), QStringLiteral("nog81")};
    for (const QString& name : flags)
        parser.addOption(QCommandLineOption(name, name));
    const QStringList valued{QStringLiteral("zsafe"), QStringLiteral("zchange"), QStringLiteral("zwork"),
                             QStringLiteral("offset"), QStringLiteral("mill-feed"), QStringLiteral("mill-vertfeed"),
                             QStringLiteral("extra-passes"), QStringLiteral("mill-speed"), QStringLiteral("mirror-absolute"),
                             QStringLiteral("zdrill"), QStringLiteral("drill-feed"), QStringLiteral("drill-speed"),
                             QStringLiteral("zcut"), QStringLiteral("cutter-diameter"), QStringLiteral("cut-feed"),
                             QStringLiteral("cut-speed"), QStringLiteral("cut-infeed"), QStringLiteral("bridgesnum"),
                             QStringLiteral("bridges"), QStringLiteral("zbridges")};
    for (const QString& name : valued)
        parser.addOption(QCommandLineOption(name, name, QStringLiteral("value")));
    // The parser takes the first argument for the program's name.
    if (!parser.parse(QStringList{QStringLiteral("pcb2gcode")} + arguments)) {
        error = parser.errorText();
        return false;
    }
    // A file name given without its layer switch ends up here, for instance.
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();
        return false;
    }
    // Counts the layers instead of stopping at the first, so that two switches are refused just as
    // none is.
    int chosen = 0;
    for (int i = 0; i < layers.size(); ++i) {
        if (parser.isSet(layers.at(i))) {
            ++chosen;
            layer = Layer(i);
            input = parser.value(layers.at(i));
        }
    }
    if (chosen != 1) {
        error = QStringLiteral("give exactly one of --front, --back, --drill and --outline");
        return false;
    }
    metricOutput = parser.isSet(QStringLiteral("metricoutput"));
    optimise = parser.isSet(QStringLiteral("optimise"));
    // The one unit factor of the run. Feeds are scaled by it as lengths per minute, while spindle
    // speeds and counts are read with a factor of 1.
    const double length = parser.isSet(QStringLiteral("metric")) ? 1 : kOptionInch;

    // Reads one option into `value`; `required` options of the layer must be there.
    bool ok = true;
    // Does nothing once something has failed, which keeps the first error message. An optional
    // option that is absent leaves `value` as it was, so the field keeps its default. Without
    // --metric, "--zwork -0.002" is stored as -0.0508.
    const auto read = [&](const QString& name, double& value, double scale, bool required) {
        if (!ok)
            return;
        if (!parser.isSet(name)) {
            if (required) {
                error = QStringLiteral("--") + name + QStringLiteral(" is missing");
                ok = false;
            }
            return;
        }
        bool number = false;
        value = parser.value(name).toDouble(&number) * scale;
        if (!number) {
            error = QStringLiteral("--") + name + QStringLiteral(" needs a number, not ") + parser.value(name);
            ok = false;
        }
    };
    // Read as a floating-point number first, so that a fraction is refused and not cut off: 2.5
    // differs from int(2.5), which is 2. An absent option counts as 0.
    const auto count = [&](const QString& name, int& value) {
        double v = 0;
        read(name, v, 1, false);
        if (ok && (v < 0 || v > kMostRepeats || v != int(v))) {
            error = QStringLiteral("--") + name + QStringLiteral(" needs a whole number from 0 to 100");
            ok = false;
        }
        value = int(v);
    };
    // The condition is worked out by the caller even after a failure, but then it has no effect: a
    // check on a field that was never filled cannot replace the real reason.
    const auto check = [&](bool holds, const QString& message) {
        if (ok && !holds) {
            error = message;
            ok = false;
        }
    };

    read(QStringLiteral("zsafe"), zsafe, length, true);
    read(QStringLiteral("zchange"), zchange, length, true);
    // Travel above the board: a tool moved sideways at or below its surface would cut it.
    check(zsafe > 0, QStringLiteral("--zsafe must lie above the board (greater than 0)"));
    // Equal heights are allowed.
    check(zchange >= zsafe, QStringLiteral("--zchange must not lie below --zsafe"));
    // Only the options of the chosen layer are read. Those of another layer may be present and are
    // ignored, even when their values are no numbers.
    switch (layer) {
    case Layer::Front:
    case Layer::Back:
        read(QStringLiteral("zwork"), zwork, length, true);
        read(QStringLiteral("offset"), offset, length, true);
        read(QStringLiteral("mill-feed"), millFeed, length, true);
        read(QStringLiteral("mill-vertfeed"), millVertFeed, length, true);
        read(QStringLiteral("mill-speed"), millSpeed, 1, true);
        count(QStringLiteral("extra-passes"), extraPasses);
        if (ok && parser.isSet(QStringLiteral("mirror-absolute"))) {
            const QString v = parser.value(QStringLiteral("mirror-absolute"));
            // The comparison is exact, so "TRUE" is refused.
            check(v == QLatin1String("0") || v == QLatin1String("1") || v == QLatin1String("false") || v == QLatin1String("true"),
                  QStringLiteral("--mirror-absolute takes 0 or 1"));
            mirrorAbsolute = v == QLatin1String("1") || v == QLatin1String("true");
        }
        // As zsafe is already known to be above 0, this can fail only for a working height above
        // the board: zsafe 2 with zwork -0.05 passes, with zwork 3 it does not.
        check(zsafe > zwork, QStringLiteral("--zsafe must lie above --zwork"));
        check(offset >= 0, QStringLiteral("--offset must not be negative"));
        check(millFeed > 0 && millVertFeed > 0, QStringLiteral("--mill-feed and --mill-vertfeed must be greater than 0"));
        check(millSpeed >= 0, QStringLiteral("--mill-speed must not be negative"));
        break;
    case Layer::Drill:
        read(QStringLiteral("zdrill"), zdrill, length, true);
        read(QStringLiteral("drill-feed"), drillFeed, length, true);
        read(QStringLiteral("drill-speed"), drillSpeed, 1, true);
        check(zsafe > zdrill, QStringLiteral("--zsafe must lie above --zdrill"));
        check(drillFeed > 0, QStringLiteral("--drill-feed must be greater than 0"));
        check(drillSpeed >= 0, QStringLiteral("--drill-speed must not be negative"));
        break;
    case Layer::Outline:
        read(QStringLiteral("zcut"), zcut, length, true);
        read(QStringLiteral("cutter-diameter"), cutterDiameter, length, true);
        read(QStringLiteral("cut-feed"), cutFeed, length, true);
        read(QStringLiteral("cut-speed"), cutSpeed, 1, true);
        read(QStringLiteral("cut-infeed"), cutInfeed, length, true);
        count(QStringLiteral("bridgesnum"), bridgesNum);
        // The tab sizes are required only when tabs are asked for, so the count has to be read
        // before them. With a count of 0 they may be left out, but if given they must still be
        // numbers.
        read(QStringLiteral("bridges"), bridges, length, bridgesNum > 0);
        read(QStringLiteral("zbridges"), zbridges, length, bridgesNum > 0);
        check(zsafe > zcut, QStringLiteral("--zsafe must lie above --zcut"));
        check(cutterDiameter >= 0, QStringLiteral("--cutter-diameter must not be negative"));
        check(cutFeed > 0, QStringLiteral("--cut-feed must be greater than 0"));
        check(cutSpeed >= 0, QStringLiteral("--cut-speed must not be negative"));
        // Each pass goes at most this deep: none would never reach the depth.
        check(cutInfeed > 0, QStringLiteral("--cut-infeed must be greater than 0"));
        check(bridges >= 0, QStringLiteral("--bridges must not be negative"));
        break;
    }
    return ok;
}

QString StandinOptions::outputName() const
{
    return layerName() + QStringLiteral(".ngc");
}

QString StandinOptions::layerName() const
{
    switch (layer) {
    case Layer::Front:
        return QStringLiteral("front");
    case Layer::Back:
        return QStringLiteral("back");
    case Layer::Drill:
        return QStringLiteral("drill");
    case Layer::Outline:
        return QStringLiteral("outline");
    }
    // Reached only if `layer` holds a value outside the enum.
    return {};
}

} // namespace PcbStandin
