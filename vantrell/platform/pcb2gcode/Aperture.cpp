#include "vantrell/platform/pcb2gcode/Aperture.h"

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <cmath>

namespace PcbStandin {

namespace {

// Parameters before the hole, and the most a template takes.
int holeIndex(char shape)
{
    switch (shape) {
    case 'C':
        return 1;
    case 'R':
    case 'O':
        return 2;
    default:
        return 3;
    }
}

ClipperLib::Path rectangleUnits(double width, double height)
{
    const double w = width / 2;
    const double h = height / 2;
    return {ClipperLib::IntPoint(ClipperLib::cInt(-w), ClipperLib::cInt(-h)),
            ClipperLib::IntPoint(ClipperLib::cInt(w), ClipperLib::cInt(-h)),
            ClipperLib::IntPoint(ClipperLib::cInt(w), ClipperLib::cInt(h)),
            ClipperLib::IntPoint(ClipperLib::cInt(-w), ClipperLib::cInt(h))};
}

// A circle of this radius in units.
ClipperLib::Path circleUnits(double radius)
{
    return circle(0, 0, radius / kUnitsPerMm);
}

// A stadium: the longer side with round ends of half the shorter side.
ClipperLib::Paths obroundUnits(double width, double height)
{
    const double half = std::fabs(width - height) / 2;
    ClipperLib::Path axis = width >= height
        ? ClipperLib::Path{ClipperLib::IntPoint(ClipperLib::cInt(-half), 0), ClipperLib::IntPoint(ClipperLib::cInt(half), 0)}
        : ClipperLib::Path{ClipperLib::IntPoint(0, ClipperLib::cInt(-half)), ClipperLib::IntPoint(0, ClipperLib::cInt(half))};
    ClipperLib::ClipperOffset pen;
    pen.ArcTolerance = kChordTolerance * kUnitsPerMm;
    pen.AddPath(axis, ClipperLib::jtRound, ClipperLib::etOpenRound);
    ClipperLib::Paths shape;
    pen.Execute(shape, std::min(width, height) / 2);
    return shape;
}

ClipperLib::Path polygonUnits(double diameter, int vertices, double rotationDegrees)
{
    ClipperLib::Path path;
    for (int i = 0; i < vertices; ++i) {
        const double a = (rotationDegrees + 360.0 * i / vertices) * M_PI / 180;
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(diameter / 2 * std::cos(a)),
                                            ClipperLib::cInt(diameter / 2 * std::sin(a))));
    }
    return path;
}

} // namespace

bool Aperture::standard(char shape, const QVector<double>& parameters, double unitsPerFileUnit, Aperture& aperture)
{
    const int hole = holeIndex(shape);
    // Some writers give a square as a rectangle of one size.
    const QVector<double> given = shape == 'R' && parameters.size() == 1 ? QVector<double>{parameters[0], parameters[0]} : parameters;
    if (given.size() < (shape == 'P' ? 2 : hole) || given.size() > hole + 2)
        return false;
    QVector<double> p;
    for (int i = 0; i < given.size(); ++i) {
        // A polygon's vertex count and rotation are plain numbers, every other value a length.
        const bool length = shape != 'P' || i == 0 || i > 2;
        const double value = given[i];
        if (!std::isfinite(value) || (length && std::fabs(value) * unitsPerFileUnit > kLargestMm * kUnitsPerMm))
            return false;
        p.append(value * unitsPerFileUnit);
    }
    switch (shape) {
    case 'C':
        if (p[0] < 0)
            return false;
        aperture.shape = {circleUnits(p[0] / 2)};
        aperture.round = true;
        aperture.radius = ClipperLib::cInt(p[0] / 2);
        break;
    case 'R':
        if (p[0] <= 0 || p[1] <= 0)
            return false;
        aperture.shape = {rectangleUnits(p[0], p[1])};
        break;
    case 'O':
        if (p[0] <= 0 || p[1] <= 0)
            return false;
        aperture.shape = obroundUnits(p[0], p[1]);
        break;
    case 'P': {
        // The vertex count is checked as a number before it becomes an int.
        const double count = parameters[1];
        if (p[0] <= 0 || !(count >= 3 && count <= 12) || count != std::floor(count))
            return false;
        const int vertices = int(count);
        aperture.shape = {polygonUnits(p[0], vertices, parameters.value(2))};
        p = p.mid(3);
        break;
    }
    default:
        return false;
    }
    if (shape != 'P')
        p = p.mid(hole);
    // A hole is clear inside the flash: a circle, or a rectangle of width and height.
    if (!p.isEmpty()) {
        ClipperLib::Path cut = p.size() == 1 ? circleUnits(p[0] / 2) : rectangleUnits(p[0], p[1]);
        ClipperLib::Clipper clipper;
        clipper.AddPaths(aperture.shape, ClipperLib::ptSubject, true);
        clipper.AddPath(cut, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctDifference, aperture.shape, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
    return true;
}

} // namespace PcbStandin
