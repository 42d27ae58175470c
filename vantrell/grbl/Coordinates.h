#pragma once

#include <QVector3D>

#include <array>

namespace GRBL {

// X, Y and Z in millimetres, in double precision: the controller prints positions and offsets
// with up to eight digits ("-1234.568"), more than a float keeps to the last one.
using Coordinates = std::array<double, 3>;

constexpr double MillimetresPerInch = 25.4;

inline QVector3D toVector(const Coordinates& c)
{
    return QVector3D(float(c[0]), float(c[1]), float(c[2]));
}

} // namespace GRBL
