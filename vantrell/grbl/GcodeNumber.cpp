#include "vantrell/grbl/GcodeNumber.h"

#include <cmath>

namespace GRBL {

QString formatGcodeNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 6);
    if (text.contains(QLatin1Char('e'))) {
        // Outside the range that 'g' writes plainly: whole numbers above it, at most six
        // decimals below it.
        text = QString::number(value, 'f', std::fabs(value) >= 1 ? 0 : 6);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace GRBL
