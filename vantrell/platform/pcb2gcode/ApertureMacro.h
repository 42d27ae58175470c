#pragma once

#include <clipper.hpp>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

namespace PcbStandin {

// An aperture macro (%AM…%): its statements, evaluated for the parameters of each aperture that
// uses it. Reads variables ($n, $n=…) with + - x / and brackets, and the primitives comment (0),
// circle (1), vector line (2, 20), centre line (21), lower-left line (22), outline (4) and
// polygon (5), each exposed on or off, and moiré (6) and thermal (7), which are always exposed;
// each rotated about the macro's origin.
class ApertureMacro
{
public:
    ApertureMacro() = default;
    // The statements after the name, whitespace removed, empty ones dropped.
    explicit ApertureMacro(QList<QByteArray> statements);

    // The shape for these parameters in Clipper units (`unitsPerFileUnit` per file unit):
    // outer contours positive, holes negative. False, saying why in `error`, when the macro
    // uses what is not read or does not compute.
    bool evaluate(const QVector<double>& parameters, double unitsPerFileUnit, ClipperLib::Paths& shape,
                  QString& error) const;

private:
    QList<QByteArray> statements;
};

} // namespace PcbStandin
