#pragma once

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <QCoreApplication>
#include <QString>

namespace PcbStandin {

// Places named in the messages of a refused layer: millimetres with three decimals.

// "x, y" of a point.
inline QString pointText(const ClipperLib::IntPoint& p)
{
    return QString::number(toMm(p.X), 'f', 3) + QStringLiteral(", ") + QString::number(toMm(p.Y), 'f', 3);
}

// "between x, y mm and x, y mm": the lower left and upper right corner of a box.
inline QString boxText(const Box& box)
{
    return QCoreApplication::translate("PcbStandin", "between %1 mm and %2 mm")
        .arg(pointText({box.left, box.bottom}), pointText({box.right, box.top}));
}

} // namespace PcbStandin
