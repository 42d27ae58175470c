#include "vantrell/grbl/FrameRestore.h"

#include "vantrell/grbl/GcodeNumber.h"

#include <algorithm>
#include <cmath>

namespace GRBL {

namespace {

QByteArray systemLine(int system)
{
    return "G" + QByteArray::number(54 + system);
}

// The modes of a "$G" reply, read into a frame.
WorkFrame modesOf(const QStringList& reply)
{
    WorkFrame modes;
    modes.modesReported(reply);
    return modes;
}

// The last digit the controller prints, in millimetres: 0.001 mm, or 0.0001 inch.
constexpr double MillimetrePrintStep = 0.001;
constexpr double InchPrintStep = 0.0001 * MillimetresPerInch;
// Half steps of rounding in a comparison: three printed numbers make the expected value, one the
// value read back.
constexpr int RoundedHalfSteps = 4;
// Units in a float's last place that the controller's single-precision arithmetic adds: a few
// operations, each rounding by half a unit, with room to spare.
constexpr int FloatUnits = 4;
// A float holds 24 significant bits.
constexpr int FloatMantissaBits = 24;
// The controller prints inches as millimetres times 0.0393701, which is 1/25.4 plus 5.4e-7 of it:
// a bound on that share of the values in play.
constexpr double InchFactorError = 1e-6;

// The size of the last place of a float near value.
double floatUnit(double value)
{
    return std::ldexp(1.0, std::ilogb(std::max(std::abs(value), 1.0)) - (FloatMantissaBits - 1));
}

} // namespace

QList<double> FrameRestore::parameter(const QStringList& reply, const QString& name) const
{
    const QString start = QLatin1Char('[') + name + QLatin1Char(':');
    const double unit = reportsInches ? MillimetresPerInch : 1.0;
    for (const QString& line : reply) {
        if (!line.startsWith(start) || !line.endsWith(QLatin1Char(']')))
            continue;
        QList<double> values;
        for (const QString& field : line.mid(start.size(), line.size() - start.size() - 1).split(QLatin1Char(','))) {
            bool ok = false;
            values << field.toDouble(&ok) * unit;
            if (!ok)
                return {};
        }
        return values;
    }
    return {};
}

bool FrameRestore::matches(double readBack, double expected, double size) const
{
    const double printStep = reportsInches ? InchPrintStep : MillimetrePrintStep;
    const double zeroLineStep = std::pow(10.0, -WorkFrame::ZeroDecimals);
    return std::abs(readBack - expected) <= RoundedHalfSteps * printStep / 2 + zeroLineStep / 2
                                                + FloatUnits * floatUnit(size)
                                                + (reportsInches ? InchFactorError * std::abs(size) : 0);
}

void FrameRestore::modesAfterReset(const QStringList& reply)
{
    afterReset.modesReported(reply);
}

QList<QByteArray> FrameRestore::restoreLines(const Coordinates& machinePosition)
{
    machine = machinePosition;
    QList<QByteArray> lines{"G21", systemLine(kept.system())};
    if (kept.toolLength() != 0)
        lines << "G43.1Z" + formatGcodeNumber(kept.toolLength(), WorkFrame::ZeroDecimals).toLatin1();
    else if (afterReset.toolLength() != 0)
        lines << "G49";
    if (kept.hasG92())
        lines << kept.zeroLine(machinePosition);
    else if (afterReset.hasG92())
        lines << "G92.1";
    return lines;
}

bool FrameRestore::readBackMatches(const QStringList& parameters, const QStringList& modes) const
{
    const QList<double> stored = parameter(parameters, QString::fromLatin1(systemLine(kept.system())));
    const QList<double> g92 = parameter(parameters, QStringLiteral("G92"));
    const QList<double> tlo = parameter(parameters, QStringLiteral("TLO"));
    if (modesOf(modes).system() != kept.system() || stored.size() != 3 || g92.size() != 3 || tlo.size() != 1
        || !matches(tlo.first(), kept.toolLength(), kept.toolLength()))
        return false;
    const Coordinates offset = kept.offset();
    for (int axis = 0; axis < 3; ++axis) {
        const double tool = axis == 2 ? kept.toolLength() : 0;
        const double size = std::max({std::abs(offset[axis]), std::abs(stored.at(axis)), std::abs(g92.at(axis)),
                                      std::abs(machine[axis])});
        const double expected = kept.hasG92() ? offset[axis] - stored.at(axis) - tool : 0;
        if (!matches(g92.at(axis), expected, size))
            return false;
        // Without G92, the system and the tool length offset make the whole work offset the
        // controller reported before the reset.
        if (!kept.hasG92() && !matches(stored.at(axis) + tool, offset[axis], size))
            return false;
    }
    return true;
}

QList<QByteArray> FrameRestore::keepLines() const
{
    return afterReset.inInches() ? QList<QByteArray>{"G20"} : QList<QByteArray>();
}

QList<QByteArray> FrameRestore::undoLines() const
{
    return QList<QByteArray>{"G92.1", "G49", systemLine(afterReset.system())} + keepLines();
}

} // namespace GRBL
