#include "sketchvane/base/StringToDouble.h"

#include <QString>

bool stringToDouble(const QString& text, double& value)
{
    QString copy = text;
    copy.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = copy.toDouble(&ok);
    return ok;
}
