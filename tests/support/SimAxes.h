#pragma once

#include <QByteArray>
#include <array>
#include <cmath>
#include <cstdint>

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

// The firmware computes positions and offsets in single precision: every result is rounded to a
// float.
inline double single(double value)
{
    return double(float(value));
}

// What the firmware prints for a float with the given decimals: the magnitude scaled by 100s and
// 10s in single precision, 0.5 added and the fraction cut off; the sign is printed for any
// negative value, so a tiny one prints "-0.000".
inline QByteArray printFloat(double value, int decimals)
{
    float n = float(value);
    QByteArray text;
    if (n < 0) {
        text += '-';
        n = -n;
    }
    int scale = decimals;
    for (; scale >= 2; scale -= 2)
        n *= 100.0f;
    if (scale)
        n *= 10.0f;
    n += 0.5f;
    QByteArray digits = QByteArray::number(qulonglong(uint32_t(n)));
    if (digits.size() <= decimals)
        digits.prepend(QByteArray(decimals + 1 - digits.size(), '0'));
    if (decimals > 0)
        digits.insert(digits.size() - decimals, '.');
    return text + digits;
}

// Millimetres per inch and inches per millimetre, as the firmware holds them.
constexpr float MillimetresPerInch = 25.40f;
constexpr float InchesPerMillimetre = 0.0393701f;

// A coordinate (mm) as the firmware prints it: three decimals in millimetres, four in inches
// when "$13=1" asks for inches.
inline QByteArray printCoordinate(double millimetres, bool inches)
{
    return inches ? printFloat(float(millimetres) * InchesPerMillimetre, 4) : printFloat(millimetres, 3);
}

inline QByteArray printCoordinates(const Axes& a, bool inches)
{
    return printCoordinate(a[0], inches) + ',' + printCoordinate(a[1], inches) + ',' + printCoordinate(a[2], inches);
}

// "x,y,z" with three decimals, written by the tests to compare positions (never "-0.000").
inline QByteArray formatAxes(const Axes& a)
{
    const auto number = [](double v) { return QByteArray::number(std::abs(v) < 0.0005 ? 0.0 : v, 'f', 3); };
    return number(a[0]) + ',' + number(a[1]) + ',' + number(a[2]);
}

} // namespace GrblSim
