#include "sketchvane/base/StringToDouble.h"

#include <QString>
#include <cmath>

bool stringToDouble(const QString& text, double& value)
{
    QString copy = text;
    copy.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = copy.toDouble(&ok);
    // toDouble takes "nan" and "inf" as numbers, and gives infinity for a text too large.
    if (!ok || !std::isfinite(value)) {
        value = 0.0;
        return false;
    }
    return true;
}
