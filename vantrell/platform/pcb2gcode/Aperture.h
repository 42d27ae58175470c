#pragma once

#include <clipper.hpp>

#include <QString>
#include <QVector>

namespace PcbStandin {

// One aperture of a Gerber layer: the shape it flashes around its centre and how it draws lines.
struct Aperture
{
    // The flash, in Clipper units: outer contours positive, holes negative.
    ClipperLib::Paths shape;
    // A circle draws lines with a round pen of this radius (units).
    bool round = false;
    ClipperLib::cInt radius = 0;
    // A macro aperture only flashes; non-empty when even that is not possible, saying why.
    bool macro = false;
    QString unusable;

    // The standard templates: C (diameter), R and O (width, height) and P (diameter, vertices,
    // rotation), each with an optional hole (a diameter, or width and height). Parameters are in
    // file units, `unitsPerFileUnit` turns them into Clipper units. False when the parameters
    // do not fit the template.
    static bool standard(char shape, const QVector<double>& parameters, double unitsPerFileUnit,
                         Aperture& aperture);
};

} // namespace PcbStandin
