#pragma once

#include "vantrell/platform/pcb2gcode/Aperture.h"
#include "vantrell/platform/pcb2gcode/ApertureMacro.h"
#include "vantrell/platform/pcb2gcode/Artwork.h"

#include <QByteArray>
#include <QHash>
#include <map>
#include <QString>

namespace PcbStandin {

// Reads a Gerber layer (RS-274X) into the artwork it draws. Reads: %FS% (leading or trailing
// zeros omitted, absolute), %MO% and G70/G71, %AD% with C, R, O, P and macros, %AM%, D01/D02/
// D03 (also modal and with G54), G01/G02/G03 with G74/G75, regions G36/G37, %LPD% and %LPC%;
// ignores comments, %OF%, %IPPOS%, %LN%, %IN%, %IC% and attributes, and accepts the image
// transforms that change nothing (%SFA1B1%, %ASAXBY%, %MIA0B0%, %IR0%). Refuses, saying what
// and where, negative images, incremental coordinates, step and repeat, other transforms and
// everything else.
class GerberReader
{
public:
    // Reads the whole file; false with errorText() when it cannot be read as a whole.
    bool read(const QByteArray& text);
    QString errorText() const { return error; }
    const Artwork& artwork() const { return drawn; }
    // Reads a file and draws it: the union of everything it draws, or false with the reason.
    static bool readDark(const QByteArray& text, ShapeGroups& dark, QString& error);

private:
    // Number format of one axis: digits before and after the point.
    struct AxisFormat
    {
        int integers = 2;
        int decimals = 4;
    };
    enum class Interpolation { Linear, Clockwise, CounterClockwise };

    bool extendedCommand(const QByteArray& content);
    bool parameter(const QByteArray& block);
    bool formatSpecification(const QByteArray& block);
    bool apertureDefinition(const QByteArray& block);
    bool wordBlock(const QByteArray& block);
    bool gCode(int code);
    bool coordinate(const QByteArray& number, const AxisFormat& format, double& mm);
    bool operate(int operation, double x, double y, double i, double j);
    bool interpolate(double x, double y, double i, double j, ClipperLib::Path& points);
    bool fail(const QString& message);
    void flushStroke();
    void closeContour();

    Artwork drawn;
    QString error;
    QByteArray source;
    int blockStart = 0;

    AxisFormat xFormat;
    AxisFormat yFormat;
    bool trailingOmitted = false;
    double mmPerUnit = 25.4;
    QHash<QByteArray, ApertureMacro> macros;
    std::map<int, Aperture> apertures;
    const Aperture* aperture = nullptr;
    double x = 0;
    double y = 0;
    int modalOperation = 0;
    Interpolation interpolation = Interpolation::Linear;
    bool multiQuadrant = false;
    bool inRegion = false;
    bool ended = false;
    ClipperLib::Path contour;
    ClipperLib::Path stroke;
    ClipperLib::cInt strokeRadius = 0;
};

} // namespace PcbStandin
