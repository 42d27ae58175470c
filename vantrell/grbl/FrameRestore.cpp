#include "vantrell/grbl/FrameRestore.h"

#include "vantrell/grbl/GcodeNumber.h"

#include <QVector3D>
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

// The numbers of the "$#" line "[name:x,y,z]" (or "[TLO:z]"); empty when the reply has none.
QList<double> parameter(const QStringList& reply, const QString& name)
{
    const QString start = QLatin1Char('[') + name + QLatin1Char(':');
    for (const QString& line : reply) {
        if (!line.startsWith(start) || !line.endsWith(QLatin1Char(']')))
            continue;
        QList<double> values;
        for (const QString& field : line.mid(start.size(), line.size() - start.size() - 1).split(QLatin1Char(','))) {
            bool ok = false;
            values << field.toDouble(&ok);
            if (!ok)
                return {};
        }
        return values;
    }
    return {};
}

bool near(double a, double b)
{
    return std::abs(a - b) <= FrameRestore::Tolerance + 1e-6;
}

} // namespace

void FrameRestore::modesAfterReset(const QStringList& reply)
{
    afterReset = modesOf(reply);
}

QList<QByteArray> FrameRestore::restoreLines(const QByteArray& zeroLine) const
{
    QList<QByteArray> lines{"G21", systemLine(kept.system())};
    if (kept.toolLength() != 0)
        lines << "G43.1Z" + formatGcodeNumber(kept.toolLength()).toLatin1();
    if (kept.hasG92())
        lines << zeroLine;
    return lines;
}

bool FrameRestore::readBackMatches(const QStringList& parameters, const QStringList& modes) const
{
    const QList<double> stored = parameter(parameters, QString::fromLatin1(systemLine(kept.system())));
    const QList<double> g92 = parameter(parameters, QStringLiteral("G92"));
    const QList<double> tlo = parameter(parameters, QStringLiteral("TLO"));
    if (modesOf(modes).system() != kept.system() || stored.size() != 3 || g92.size() != 3 || tlo.size() != 1
        || !near(tlo.first(), kept.toolLength()))
        return false;
    const QVector3D offset = kept.offset();
    for (int axis = 0; axis < 3; ++axis) {
        const double tool = axis == 2 ? kept.toolLength() : 0;
        const double expected = kept.hasG92() ? offset[axis] - stored.at(axis) - tool : 0;
        if (!near(g92.at(axis), expected))
            return false;
        // Without G92, the system and the tool length offset make the whole work offset the
        // controller reported before the reset.
        if (!kept.hasG92() && !near(stored.at(axis) + tool, offset[axis]))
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
