/*
 * Tests an end height against the stock's top at zero and builds the translated message; an empty
 * string means no objection.
 */
#include "sketchvane/cam/LayerHeights.h"

#include "sketchvane/base/StringToDouble.h"

#include <QCoreApplication>

namespace {

QString aboveTheStock(const QString& shownEnd)
{
    return QCoreApplication::translate("LayerHeights",
                                       "die Endtiefe %1 liegt über dem Werkstück (Z 0), der Fräser würde in der Luft "
                                       "schneiden. Tiefen werden negativ eingegeben, z. B. -3 für 3 mm tief.")
        .arg(shownEnd);
}

} // namespace

QString LayerHeights::endHeightProblem(const QString& typedEnd)
{
    double end = 0.0;
    // Zero itself passes: "-3" and "0" give no message, "0.5" does.
    if (!stringToDouble(typedEnd, end) || end <= 0.0)
        return {};
    return aboveTheStock(typedEnd);
}

QString LayerHeights::endHeightProblem(double end)
{
    // NaN compares false and so yields no message either.
    return end > 0.0 ? aboveTheStock(QString::number(end, 'g', 6)) : QString();
}
