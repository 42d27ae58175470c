/*
 * Writes numbers as short G-code text and reads the number of an M word. Both formatters give "0"
 * for a value that is not finite and let withoutTrailingZeros shorten the rest; one keeps six
 * significant digits, the other a given number of decimals. mCommand goes the other way, from text
 * to a whole number from 0 to 255, or to nothing.
 */
#include "vantrell/grbl/GcodeNumber.h"

#include <cmath>

namespace GRBL {

namespace {

// "1.500" → "1.5", "2.000" → "2", "-0" → "0".
QString withoutTrailingZeros(QString text)
{
    // Zeros are dropped only behind a point, so "100" keeps its own.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

QString formatGcodeNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const QString text = QString::number(value, 'g', 6);
    // 1234567 reads "1.23457e+06" at this point and is written anew as "1234567"; 0.00001234
    // becomes "0.000012".
    if (!text.contains(QLatin1Char('e')))
        return withoutTrailingZeros(text);
    // Outside the range that 'g' writes plainly: whole numbers above it, at most six decimals
    // below it.
    return withoutTrailingZeros(QString::number(value, 'f', std::fabs(value) >= 1 ? 0 : 6));
}

QString formatGcodeNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return withoutTrailingZeros(QString::number(value, 'f', decimals));
}

std::optional<int> mCommand(QStringView value)
{
    constexpr int ReadDigits = 8;
    int i = 0;
    bool negative = false;
    if (i < value.size() && (value.at(i) == QLatin1Char('-') || value.at(i) == QLatin1Char('+')))
        negative = value.at(i++) == QLatin1Char('-');
    quint32 digits = 0;
    int exponent = 0;
    int count = 0;
    bool point = false;
    for (; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // Eight digits fit in 32 bits; further ones before the point only raise the exponent,
            // and those after it are dropped.
            if (++count <= ReadDigits) {
                if (point)
                    --exponent;
                digits = digits * 10 + quint32(c.unicode() - '0');
            } else if (!point) {
                ++exponent;
            }
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    const double number = double(digits) * std::pow(10.0, exponent);
    if (count == 0 || i != value.size() || (negative && number != 0))
        return std::nullopt;
    const double whole = std::trunc(number);
    // The fraction must round to no hundredths: "6.004" gives 6, "6.01" gives nothing.
    if (whole > 255 || std::lround(100 * (number - whole)) > 0)
        return std::nullopt;
    return int(whole);
}

} // namespace GRBL
