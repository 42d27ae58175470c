#include "sketchvane/cam/GcodeFormat.h"

#include <algorithm>
#include <cmath>

namespace GcodeFormat {

namespace {

// The clearance above the safe height that every lift adds, in millimetres.
const double LiftAboveSafeHeight = 3.0;
// The plunge feed is this fraction of the feed, but never below the minimum.
const double PlungeDivisor = 10.0;
const double MinimumPlungeFeed = 10.0;

// "-0.000" and "-0" carry a sign that means nothing.
QString withoutSignOfZero(QString text)
{
    if (text.startsWith(QLatin1Char('-'))) {
        bool zero = true;
        for (int i = 1; i < text.size() && zero; ++i)
            zero = text.at(i) == QLatin1Char('0') || text.at(i) == QLatin1Char('.');
        if (zero)
            text.remove(0, 1);
    }
    return text;
}

} // namespace

QString fixed(double value, int decimals)
{
    return withoutSignOfZero(QString::number(value, 'f', decimals));
}

QString x(double drawingX)
{
    return fixed(drawingX, 3);
}

QString y(double drawingY)
{
    return fixed(-drawingY, 3);
}

QString xy(QPointF drawingPoint)
{
    return QLatin1Char('X') + x(drawingPoint.x()) + QLatin1String(" Y") + y(drawingPoint.y());
}

QString height(double z)
{
    return fixed(z, 3);
}

QString general(double value)
{
    QString text = QString::number(value, 'g', 6);
    const int exponentAt = text.indexOf(QLatin1Char('e'));
    if (exponentAt >= 0) {
        // The six significant digits that 'g' kept, written out: they reach 5 - exponent places
        // behind the decimal point.
        const int exponent = text.midRef(exponentAt + 1).toInt();
        text = QString::number(text.toDouble(), 'f', qMax(0, 5 - exponent));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    return withoutSignOfZero(text);
}

QString lift(double safeHeight)
{
    return QLatin1String("G0 Z") + general(safeHeight + LiftAboveSafeHeight) + QLatin1Char('\n');
}

QString feed(double feedrate)
{
    return fixed(std::trunc(feedrate), 0);
}

QString plungeFeed(double feedrate)
{
    return fixed(std::max(MinimumPlungeFeed, std::trunc(feedrate / PlungeDivisor)), 0);
}

} // namespace GcodeFormat
