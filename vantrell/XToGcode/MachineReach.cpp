/*
 * Checks coordinates and job sizes against the reach limits and writes sizes as text for the user.
 */
#include "vantrell/XToGcode/MachineReach.h"

#include <QStringList>

#include <cmath>

namespace MachineReach {

namespace {

QString length(double mm)
{
    // The two fixed decimals guarantee a point, which stops the loop before the whole number's own
    // zeros: 300 goes "300.00", "300.", "300", and 12.5 ends as "12.5".
    QString text = QString::number(mm, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

bool within(double coordinate)
{
    return std::isfinite(coordinate) && std::fabs(coordinate) <= Farthest;
}

bool fitsTable(double x, double y, double tableX, double tableY)
{
    return !(tableX > 0 && x > tableX) && !(tableY > 0 && y > tableY);
}

QString sizeText(double x, double y)
{
    return length(x) + QStringLiteral(" × ") + length(y) + QStringLiteral(" mm");
}

QString sizeText(double x, double y, double z)
{
    return length(x) + QStringLiteral(" × ") + length(y) + QStringLiteral(" × ") + length(z) + QStringLiteral(" mm");
}

} // namespace MachineReach
