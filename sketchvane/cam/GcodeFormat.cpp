#include "sketchvane/cam/GcodeFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// The fast way of fixed(): for values below this size the product value * 10^decimals is off
// by less than RoundingMargin from the exact one, so its rounding is that of the exact value
// unless it lies that close to half a last digit.
const double LargestFastValue = 1e9;
const double RoundingMargin = 1e-3;
const int MostFastDecimals = 6;
const double PowersOfTen[MostFastDecimals + 1] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
// Room for a sign, ten digits, the point, six decimals, and the same again with " Y" and "X".
const int FixedRoom = 20;

// Writes the value with `decimals` decimals as fixed() gives it into `out` (FixedRoom
// characters) and returns the length; 0 when only the exact conversion can tell: a value that
// is no number or too large, or one that lies within RoundingMargin of half a last digit.
int writeFixed(double value, int decimals, char* out)
{
    if (decimals < 0 || decimals > MostFastDecimals || !(std::fabs(value) < LargestFastValue))
        return 0;
    const double scaled = std::fabs(value) * PowersOfTen[decimals];
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < RoundingMargin)
        return 0;
    uint64_t number = uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
    const bool negative = value < 0 && number != 0;
    // Least significant digit first, at least one digit before the point.
    char digits[FixedRoom];
    int count = 0;
    do {
        digits[count++] = char('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count <= decimals)
        digits[count++] = '0';
    int length = 0;
    if (negative)
        out[length++] = '-';
    for (int i = count - 1; i >= 0; --i) {
        out[length++] = digits[i];
        if (i == decimals && decimals > 0)
            out[length++] = '.';
    }
    return length;
}

} // namespace

QString fixed(double value, int decimals)
{
    char text[FixedRoom];
    const int length = writeFixed(value, decimals, text);
    if (length > 0)
        return QString::fromLatin1(text, length);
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
    QString text;
    appendXY(text, drawingPoint);
    return text;
}

void appendXY(QString& text, QPointF drawingPoint)
{
    char words[2 * FixedRoom + 3];
    words[0] = 'X';
    const int xLength = writeFixed(drawingPoint.x(), 3, words + 1);
    int length = xLength + 1;
    words[length++] = ' ';
    words[length++] = 'Y';
    const int yLength = xLength > 0 ? writeFixed(-drawingPoint.y(), 3, words + length) : 0;
    if (yLength > 0)
        text += QLatin1String(words, length + yLength);
    else
        text += QLatin1Char('X') + x(drawingPoint.x()) + QLatin1String(" Y") + y(drawingPoint.y());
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
