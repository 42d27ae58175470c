#pragma once

#include <QByteArray>
#include <array>
#include <cmath>

namespace GrblSim {

// X, Y and Z in millimetres.
using Axes = std::array<double, 3>;

inline Axes add(const Axes& a, const Axes& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

inline Axes subtract(const Axes& a, const Axes& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// The point a fraction t of the way from `from` to `to`.
inline Axes lerp(const Axes& from, const Axes& to, double t)
{
    return {from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t,
            from[2] + (to[2] - from[2]) * t};
}

inline double distance(const Axes& a, const Axes& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// "x,y,z" with three decimals, as the controller prints positions.
inline QByteArray formatAxes(const Axes& a)
{
    const auto number = [](double v) { return QByteArray::number(std::abs(v) < 0.0005 ? 0.0 : v, 'f', 3); };
    return number(a[0]) + ',' + number(a[1]) + ',' + number(a[2]);
}

} // namespace GrblSim
