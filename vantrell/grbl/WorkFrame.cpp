#include "vantrell/grbl/WorkFrame.h"

#include "vantrell/grbl/ControllerLine.h"
#include "vantrell/grbl/GcodeNumber.h"

#include <QRegularExpression>
#include <cmath>

namespace GRBL {

namespace {

// A G word's command times ten: G43.1 is 431, G54 is 540.
int commandOf(double value)
{
    return int(std::lround(value * 10));
}

} // namespace

void WorkFrame::controllerReset()
{
    activeSystem = 0;
    toolOffset = 0;
    toolKnown = true;
    inches = false;
    g92Set = false;
    offsetSinceReset = false;
    offsetCurrent = false;
    changeUnanswered = false;
}

void WorkFrame::lineAccepted(const QByteArray& line)
{
    // "$N0=G20": the controller runs a start-up line as it stores it.
    if (line.size() > 4 && line[0] == '$' && (line[1] == 'N' || line[1] == 'n') && (line[2] == '0' || line[2] == '1')
        && line[3] == '=')
        return lineAccepted(line.mid(4));
    const ControllerLine::Words words = ControllerLine::gcodeWords(line);
    bool changes = false;
    bool setsTool = false;
    const ControllerLine::Word* z = nullptr;
    for (const ControllerLine::Word& word : words) {
        if (word.letter == 'Z') {
            z = &word;
        } else if (word.letter == 'M') {
            // Program end: G54 again (the offsets stay).
            const int m = commandOf(word.value);
            if (word.readable && (m == 20 || m == 300)) {
                changes = changes || activeSystem != 0;
                activeSystem = 0;
            }
        } else if (word.letter == 'G' && word.readable) {
            const int g = commandOf(word.value);
            if (g >= 540 && g <= 590 && g % 10 == 0) {
                changes = changes || activeSystem != (g - 540) / 10;
                activeSystem = (g - 540) / 10;
            } else if (g == 200 || g == 210) {
                inches = g == 200;
            } else if (g == 431) {
                setsTool = true;
            } else if (g == 490) {
                changes = changes || toolOffset != 0 || !toolKnown;
                toolOffset = 0;
                toolKnown = true;
            } else if (g == 920 || g == 921) {
                g92Set = g == 920;
                changes = true;
            } else if (g == 100) {
                // G10 L2/L20: a stored offset changed, the active system's perhaps.
                changes = true;
            }
        }
    }
    if (setsTool) {
        // The controller takes G43.1 only with a Z value, in the units of the line.
        const bool known = z && z->readable;
        const double offset = known ? z->value * (inches ? MillimetresPerInch : 1.0) : 0;
        changes = changes || !known || !toolKnown || offset != toolOffset;
        toolKnown = known;
        toolOffset = offset;
    }
    if (changes)
        offsetCurrent = false;
}

void WorkFrame::resetOver(const QList<QByteArray>& unanswered)
{
    // The lines run in order on what was answered before them; the reset clears what any of
    // them changed, or stores it (G10), or not, depending on how far the controller had read.
    WorkFrame after = *this;
    after.offsetCurrent = true;
    for (const QByteArray& line : unanswered)
        after.lineAccepted(line);
    if (!after.offsetCurrent)
        changeUnanswered = true;
}

void WorkFrame::modesReported(const QStringList& reply)
{
    static const QRegularExpression system(QStringLiteral("\\bG5([4-9])\\b"));
    static const QRegularExpression units(QStringLiteral("\\bG2([01])\\b"));
    for (const QString& line : reply) {
        if (!line.startsWith(QLatin1String("[GC:")))
            continue;
        const QRegularExpressionMatch s = system.match(line);
        if (s.hasMatch())
            activeSystem = s.capturedRef(1).toInt() - 4;
        const QRegularExpressionMatch u = units.match(line);
        if (u.hasMatch())
            inches = u.capturedRef(1) == QLatin1String("0");
    }
}

void WorkFrame::reported(bool carriedOffset, const Coordinates& offset)
{
    if (carriedOffset) {
        workOffset = offset;
        offsetSinceReset = true;
    }
    // The controller reports its offset whenever it has changed: a report after the change holds
    // it, with or without the field.
    offsetCurrent = offsetSinceReset;
}

void WorkFrame::reportUnitsChanged()
{
    offsetSinceReset = false;
    offsetCurrent = false;
}

QByteArray WorkFrame::zeroLine(const Coordinates& machinePosition) const
{
    QString line = QStringLiteral("G92");
    for (int axis = 0; axis < 3; ++axis)
        line += QLatin1Char("XYZ"[axis]) + formatGcodeNumber(machinePosition[axis] - workOffset[axis], ZeroDecimals);
    return line.toLatin1();
}

} // namespace GRBL
