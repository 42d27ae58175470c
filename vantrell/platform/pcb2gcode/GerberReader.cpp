/*
 * Parses a Gerber layer and draws it into an Artwork. read() cuts the text into %…% commands,
 * which set format, unit, apertures and polarity, and into blocks ended by *, which wordBlock()
 * decodes and operate() carries out. The current point, the modes and the selected aperture last
 * from block to block, so order matters. Connected lines of a round aperture wait in stroke and
 * region outlines in contour, until flushStroke() or closeContour() hands them on. The first
 * failure sets the error text and stops the reading. read() resets none of this state, so each
 * file needs a new reader.
 */
#include "vantrell/platform/pcb2gcode/GerberReader.h"

#include "vantrell/platform/pcb2gcode/ReaderText.h"
#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <cmath>

namespace PcbStandin {

namespace {

const double kInch = 25.4;
// How far the two radii of an arc of a single quadrant may differ to be taken as that arc.
const double kQuadrantSlack = 1e-6;

// A block may be wrapped over several lines, so codes and numbers are compared only once the line
// breaks and blanks within them are gone.
QByteArray withoutWhitespace(const QByteArray& text)
{
    QByteArray result;
    result.reserve(text.size());
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            result.append(c);
    return result;
}

// The digit test after a bare G4 keeps a code such as G41 from being taken for a comment. The size
// test comes before it, so that at(2) stays inside the block.
bool isGerberComment(const QByteArray& block)
{
    // G04 (or G4) comments run to the block's end, whatever they hold.
    return block.startsWith("G04") || (block.startsWith("G4") && (block.size() == 2 || !std::isdigit(static_cast<unsigned char>(block.at(2)))));
}

// Sweep (radians) from angle a0 to a1 in the given direction, in (0, 2π] or [-2π, 0).
double sweepBetween(double a0, double a1, bool counterClockwise)
{
    // Angles from atan2 jump at 180°, so the plain difference can have the wrong sign.
    // Counterclockwise from 170° to -170° it is -340°, and one added turn gives 20°. Equal angles
    // give a whole turn, not zero.
    double sweep = a1 - a0;
    if (counterClockwise) {
        while (sweep <= 0)
            sweep += 2 * M_PI;
    } else {
        while (sweep >= 0)
            sweep -= 2 * M_PI;
    }
    return sweep;
}

// True for %SFA1B1%, %ASAXBY%, %MIA0B0% and %IR0%, numbers written in any way (1.000).
bool isIdentityTransform(const QByteArray& code, const QByteArray& value)
{
    if (code == "AS")
        return value == "AXBY";
    if (code == "IR") {
        bool ok = false;
        // A failed conversion also yields 0, so the flag has to be tested as well, or unreadable
        // text would pass as no rotation.
        return value.toDouble(&ok) == 0 && ok;
    }
    const double identity = code == "SF" ? 1 : 0;
    const int b = value.indexOf('B');
    if (!value.startsWith('A') || b < 0)
        return false;
    bool okA = false;
    bool okB = false;
    // The text between A and B and the text after B must both be numbers equal to the identity:
    // A1.000B1 is split into 1.000 and 1. The flags matter for MI, whose identity 0 is also the
    // result of a failed conversion.
    return value.mid(1, b - 1).toDouble(&okA) == identity && okA && value.mid(b + 1).toDouble(&okB) == identity && okB;
}

} // namespace

bool GerberReader::read(const QByteArray& text)
{
    // Kept so that fail() can work out a line number from blockStart.
    source = text;
    const int n = text.size();
    int i = 0;
    // M00 or M02 sets ended, and whatever follows in the file is not looked at.
    while (i < n && !ended) {
        const char c = text.at(i);
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        blockStart = i;
        if (c == '%') {
            // The whole command is taken up to the closing %, since it may hold several blocks,
            // each with its own *.
            const int end = text.indexOf('%', i + 1);
            if (end < 0)
                return fail(QStringLiteral("a command begun with % does not end"));
            if (!extendedCommand(text.mid(i + 1, end - i - 1)))
                return false;
            i = end + 1;
            continue;
        }
        int end = text.indexOf('*', i);
        // A last block without its * is still read, up to the end of the text.
        if (end < 0)
            end = n;
        if (!wordBlock(withoutWhitespace(text.mid(i, end - i))))
            return false;
        i = end + 1;
    }
    // The last line or outline has no later block to hand it on, so what still waits is drawn
    // here. Without this, a stroke that runs to the end of the file would be lost.
    flushStroke();
    if (inRegion)
        closeContour();
    return true;
}

// Uses a reader of its own for the file, and leaves dark untouched when the reading fails.
bool GerberReader::readDark(const QByteArray& text, ShapeGroups& dark, QString& error)
{
    GerberReader reader;
    if (!reader.read(text)) {
        error = reader.errorText();
        return false;
    }
    dark = reader.artwork().dark();
    return true;
}

bool GerberReader::fail(const QString& message)
{
    // Counts the line breaks before the block in work, so an error inside a wrapped block is
    // reported at the line where that block begins.
    const int line = source.left(blockStart).count('\n') + 1;
    error = QStringLiteral("line ") + QString::number(line) + QStringLiteral(": ") + message;
    return false;
}

bool GerberReader::extendedCommand(const QByteArray& content)
{
    QList<QByteArray> blocks;
    for (const QByteArray& block : content.split('*')) {
        const QByteArray clean = withoutWhitespace(block);
        if (!clean.isEmpty())
            blocks.append(clean);
    }
    if (blocks.isEmpty())
        return true;
    // A macro takes up the whole command: the first block holds its name and the rest are its
    // body, so they must not reach parameter().
    if (blocks.first().startsWith("AM")) {
        const QByteArray name = blocks.takeFirst().mid(2);
        if (name.isEmpty())
            return fail(QStringLiteral("an aperture macro without a name"));
        // A second macro of the same name replaces the first for later definitions. Apertures
        // already made keep their shape, which was evaluated when they were defined.
        macros.insert(name, ApertureMacro(blocks));
        return true;
    }
    for (const QByteArray& block : blocks)
        if (!parameter(block))
            return false;
    return true;
}

bool GerberReader::parameter(const QByteArray& block)
{
    const QByteArray code = block.left(2);
    const QByteArray value = block.mid(2);
    if (code == "FS")
        return formatSpecification(value);
    if (code == "MO") {
        if (value != "IN" && value != "MM")
            return fail(QStringLiteral("unknown unit %MO") + inputExcerpt(value) + QLatin1Char('%'));
        // Applies only to what is read from here on, since coordinates and aperture sizes are
        // converted as they are read.
        mmPerUnit = value == "IN" ? kInch : 1;
        return true;
    }
    if (code == "AD")
        return apertureDefinition(value);
    if (code == "LP") {
        if (value != "D" && value != "C")
            return fail(QStringLiteral("unknown polarity %LP") + inputExcerpt(value) + QLatin1Char('%'));
        // Clear polarity takes away from everything drawn before it, dark adds again.
        flushStroke();
        // The waiting stroke was drawn under the old polarity, so it must reach the artwork before
        // the switch.
        drawn.setClear(value == "C");
        return true;
    }
    if (code == "IP") {
        if (value == "NEG")
            return fail(QStringLiteral("a negative image (%IPNEG%) is not supported"));
        return true;
    }
    if (code == "SR") {
        if (value.isEmpty() || value.startsWith("X1Y1"))
            return true;
        return fail(QStringLiteral("step and repeat (%SR%) is not supported"));
    }
    // Image transforms that leave the image as it is: no scaling, axes as they are, no
    // mirroring, no rotation. Others would move what is milled.
    if (code == "SF" || code == "AS" || code == "MI" || code == "IR") {
        if (isIdentityTransform(code, value))
            return true;
        return fail(QStringLiteral("the image transform %") + inputExcerpt(block) + QStringLiteral("% is not supported"));
    }
    // Offsets, layer and image names, attributes and the deprecated input code (%IC%, the
    // character set of the file) change nothing that is milled.
    if (code == "OF" || code == "LN" || code == "IN" || code == "IC" || code == "TF" || code == "TA" || code == "TO"
        || code == "TD")
        return true;
    return fail(QStringLiteral("the command %") + inputExcerpt(code) + QStringLiteral("% is not supported"));
}

bool GerberReader::formatSpecification(const QByteArray& value)
{
    bool haveX = false;
    bool haveY = false;
    for (int i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // Gives the digit at an index, or -1 past the end or for another character, so the cases
        // below need no bounds checks of their own.
        const auto digit = [&value](int at) {
            return at < value.size() && std::isdigit(static_cast<unsigned char>(value.at(at))) ? value.at(at) - '0' : -1;
        };
        switch (c) {
        case 'L':
        case 'D':
            trailingOmitted = false;
            break;
        case 'T':
            trailingOmitted = true;
            break;
        case 'A':
            break;
        case 'I':
            return fail(QStringLiteral("incremental coordinates are not supported"));
        case 'N':
        case 'G':
        case 'M':
            // Digits of sequence numbers and codes: nothing to read.
            if (digit(i + 1) >= 0)
                ++i;
            break;
        case 'X':
        case 'Y': {
            // One digit each: X24 means two digits before the point and four after it.
            const int integers = digit(i + 1);
            const int decimals = digit(i + 2);
            if (integers < 0 || decimals < 0)
                return fail(QStringLiteral("broken format %FS") + inputExcerpt(value) + QLatin1Char('%'));
            (c == 'X' ? xFormat : yFormat) = {integers, decimals};
            (c == 'X' ? haveX : haveY) = true;
            // Skips the two digits; the loop's own step then moves past the second one to the next
            // letter.
            i += 2;
            break;
        }
        default:
            return fail(QStringLiteral("broken format %FS") + inputExcerpt(value) + QLatin1Char('%'));
        }
    }
    // Each axis has its own format, and a coordinate without a point could not be placed without
    // it.
    if (!haveX || !haveY)
        return fail(QStringLiteral("the format %FS") + inputExcerpt(value) + QStringLiteral("% lacks X or Y"));
    return true;
}

bool GerberReader::apertureDefinition(const QByteArray& value)
{
    int number = 0;
    int i = 0;
    if (!value.startsWith('D') || !codeNumber(value, 1, number, i) || number < 10)
        return fail(QStringLiteral("broken aperture %AD") + inputExcerpt(value) + QLatin1Char('%'));
    const int comma = value.indexOf(',', i);
    const QByteArray name = value.mid(i, comma < 0 ? -1 : comma - i);
    QVector<double> parameters;
    if (comma >= 0) {
        for (const QByteArray& part : value.mid(comma + 1).split('X')) {
            bool ok = false;
            parameters.append(part.toDouble(&ok));
            if (!ok)
                return fail(QStringLiteral("broken aperture %AD") + inputExcerpt(value) + QLatin1Char('%'));
        }
    }
    Aperture made;
    // The size is fixed here in the unit now in force, so a later change of unit does not alter
    // the aperture.
    const double unitsPerFileUnit = mmPerUnit * kUnitsPerMm;
    // The four standard letters are tried first, so a macro whose name is one of them is not
    // looked up.
    if (name.size() == 1 && QByteArrayLiteral("CROP").contains(name.at(0))) {
        if (!Aperture::standard(name.at(0), parameters, unitsPerFileUnit, made))
            return fail(QStringLiteral("broken aperture %AD") + inputExcerpt(value) + QLatin1Char('%'));
        // A hole that swallows its aperture leaves nothing to draw; only using it fails.
        if (made.shape.empty())
            made.unusable = QStringLiteral("the hole of aperture D") + QString::number(number)
                + QStringLiteral(" does not fit inside it");
    } else {
        const auto macro = macros.constFind(name);
        if (macro == macros.constEnd())
            return fail(QStringLiteral("the aperture macro ") + inputExcerpt(name) + QStringLiteral(" is not defined"));
        // operate() lets such an aperture flash but refuses to draw lines with it.
        made.macro = true;
        QString why;
        // Only a flash of it fails: a file may define apertures it never uses.
        if (!macro->evaluate(parameters, unitsPerFileUnit, made.shape, why))
            made.unusable = why;
    }
    flushStroke();
    apertures[number] = made;
    aperture = nullptr;
    return true;
}

// Reads a block as pairs of letter and number. G codes and aperture selections take effect at
// once, while coordinates and the operation are gathered and carried out at the end. G02 and D01
// in the same block therefore work together wherever the G02 stands.
bool GerberReader::wordBlock(const QByteArray& block)
{
    if (block.isEmpty() || isGerberComment(block))
        return true;
    bool haveX = false;
    bool haveY = false;
    // An axis that the block leaves out keeps its current value. The arc offsets below start at 0
    // in each block and are not carried over.
    double nx = x;
    double ny = y;
    double ni = 0;
    double nj = 0;
    int operation = 0;
    int pos = 0;
    while (pos < block.size()) {
        const char letter = block.at(pos++);
        const int start = pos;
        if (pos < block.size() && (block.at(pos) == '+' || block.at(pos) == '-'))
            ++pos;
        while (pos < block.size() && (std::isdigit(static_cast<unsigned char>(block.at(pos))) || block.at(pos) == '.'))
            ++pos;
        const QByteArray number = block.mid(start, pos - start);
        bool whole = false;
        // Fails for an empty number or one with a point, which G, D and M do not accept; leading
        // zeros do no harm, so D01 gives 1.
        const int code = number.toInt(&whole);
        switch (letter) {
        case 'G':
            // gCode() may already have set a more precise message, which must not be overwritten.
            if (!whole || !gCode(code))
                return error.isEmpty() ? fail(QStringLiteral("broken block ") + inputExcerpt(block)) : false;
            break;
        case 'D':
            if (!whole || code < 1 || (code > 3 && code < 10))
                return fail(QStringLiteral("broken block ") + inputExcerpt(block));
            if (code >= 10) {
                const auto found = apertures.find(code);
                if (found == apertures.end())
                    return fail(QStringLiteral("the aperture D") + QString::number(code) + QStringLiteral(" is not defined"));
                // The stroke gathered so far belongs to the aperture that is being replaced.
                flushStroke();
                aperture = &found->second;
            } else {
                operation = code;
            }
            break;
        case 'M':
            if (!whole)
                return fail(QStringLiteral("broken block ") + inputExcerpt(block));
            // M02 ends the file, M00 stops it; M01 is an optional stop.
            if (code == 0 || code == 2)
                ended = true;
            break;
        case 'X':
            if (!coordinate(number, xFormat, nx))
                return false;
            haveX = true;
            break;
        case 'Y':
            if (!coordinate(number, yFormat, ny))
                return false;
            haveY = true;
            break;
        case 'I':
            if (!coordinate(number, xFormat, ni))
                return false;
            break;
        case 'J':
            if (!coordinate(number, yFormat, nj))
                return false;
            break;
        case 'N':
            break;
        default:
            return fail(QStringLiteral("broken block ") + inputExcerpt(block));
        }
    }
    // A block that only sets modes or selects an aperture ends here. An operation without
    // coordinates goes on and acts at the current point.
    if (!haveX && !haveY && operation == 0)
        return true;
    // Coordinates without an operation repeat the last one, as older files expect.
    if (operation == 0)
        operation = modalOperation;
    if (operation == 0)
        return fail(QStringLiteral("coordinates without an operation"));
    // After X100Y100D01, a block with only X200Y100 draws another line.
    modalOperation = operation;
    return operate(operation, nx, ny, ni, nj);
}

bool GerberReader::gCode(int code)
{
    switch (code) {
    case 0:
    case 1:
        interpolation = Interpolation::Linear;
        return true;
    case 2:
        interpolation = Interpolation::Clockwise;
        return true;
    case 3:
        interpolation = Interpolation::CounterClockwise;
        return true;
    case 36:
        // Lines drawn before the region must not wait through it, and the new region starts
        // without points from an earlier one.
        flushStroke();
        inRegion = true;
        contour.clear();
        return true;
    case 37:
        // Must run before inRegion is cleared by the next step, as the last outline of a region
        // has no D02 after it to close it.
        closeContour();
        inRegion = false;
        return true;
    case 54: // selects the aperture that follows
    case 55: // prepares a flash
    case 90:
        return true;
    case 70:
        mmPerUnit = kInch;
        return true;
    case 71:
        mmPerUnit = 1;
        return true;
    case 74:
        multiQuadrant = false;
        return true;
    case 75:
        multiQuadrant = true;
        return true;
    case 91:
        return fail(QStringLiteral("incremental coordinates (G91) are not supported"));
    default:
        return fail(QStringLiteral("G") + QString::number(code) + QStringLiteral(" is not supported"));
    }
}

bool GerberReader::coordinate(const QByteArray& number, const AxisFormat& format, double& mm)
{
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok)
        return fail(QStringLiteral("broken coordinate ") + inputExcerpt(number));
    if (!number.contains('.')) {
        // Without a point the format places it: counted from the right when leading zeros are
        // left out, from the left when trailing zeros are.
        const int digits = number.size() - ((number.startsWith('-') || number.startsWith('+')) ? 1 : 0);
        // With two integer and four decimal digits, 015 has three of six digits, so 15 is first
        // scaled to 15000 and then divided by 10000, giving 1.5. With leading zeros left out, the
        // same value is written 15000 and needs only the division.
        if (trailingOmitted) {
            // A longer number would make the exponent below negative and shift the point the wrong
            // way.
            if (digits > format.integers + format.decimals)
                return fail(QStringLiteral("coordinate ") + inputExcerpt(number) + QStringLiteral(" has more digits than its format"));
            value *= std::pow(10.0, format.integers + format.decimals - digits);
        }
        value /= std::pow(10.0, format.decimals);
    }
    mm = value * mmPerUnit;
    if (!std::isfinite(mm) || std::fabs(mm) > kLargestMm)
        return fail(QStringLiteral("coordinate ") + inputExcerpt(number) + QStringLiteral(" lies beyond ±1000 mm"));
    return true;
}

// Carries out one operation from the current point (x, y) to (nx, ny). The current point moves
// only at the very end, because lines and arcs still need it as their start.
bool GerberReader::operate(int operation, double nx, double ny, double ni, double nj)
{
    if (operation == 2) {
        if (inRegion) {
            // A move inside a region ends one outline and starts the next, so a single region can
            // hold several.
            closeContour();
            contour = {toPoint(nx, ny)};
        } else {
            flushStroke();
        }
    } else if (operation == 3) {
        if (inRegion)
            return fail(QStringLiteral("a flash inside a region"));
        if (!aperture)
            return fail(QStringLiteral("a flash without an aperture"));
        if (!aperture->unusable.isEmpty())
            return fail(aperture->unusable);
        // Hands on the stroke first, so that the artwork receives things in the order of the file.
        flushStroke();
        // The shape is stored about the origin and is moved to the point of the flash.
        drawn.addArea(translated(aperture->shape, toUnits(nx), toUnits(ny)));
    } else {
        ClipperLib::Path points;
        if (!interpolate(nx, ny, ni, nj, points))
            return false;
        if (inRegion) {
            // A region whose first line has no move before it starts at the current point.
            if (contour.empty())
                contour = {toPoint(x, y)};
            contour.insert(contour.end(), points.begin(), points.end());
        } else {
            if (!aperture)
                return fail(QStringLiteral("a line without an aperture"));
            if (aperture->macro)
                return fail(QStringLiteral("a line drawn with a macro aperture"));
            if (!aperture->unusable.isEmpty())
                return fail(aperture->unusable);
            const ClipperLib::IntPoint from = toPoint(x, y);
            if (aperture->round) {
                // A line joins the waiting stroke only if it starts where that one ends and has
                // the same radius. Lines from A to B and from B to C thus become one stroke A, B,
                // C instead of two.
                if (stroke.empty() || !(stroke.back() == from) || strokeRadius != aperture->radius) {
                    flushStroke();
                    stroke = {from};
                    strokeRadius = aperture->radius;
                }
                stroke.insert(stroke.end(), points.begin(), points.end());
            } else {
                // interpolate() leaves out the start point, which the sweep needs.
                points.insert(points.begin(), from);
                ClipperLib::Paths swept;
                // Sweeps the outline of the aperture along the open path; false keeps the end from
                // being joined to the start. front() needs a shape that is not empty, which holds
                // because an empty standard shape was marked unusable and refused above.
                ClipperLib::MinkowskiSum(aperture->shape.front(), points, swept, false);
                drawn.addArea(swept);
                // Comes after the sweep, since it gives the points away.
                drawn.addCentreLine(std::move(points));
            }
        }
    }
    x = nx;
    y = ny;
    return true;
}

// Appends the points of a line or arc without its start but with its end. Unless it fails, at
// least the end point is appended.
bool GerberReader::interpolate(double nx, double ny, double ni, double nj, ClipperLib::Path& points)
{
    const ClipperLib::IntPoint end = toPoint(nx, ny);
    // Equal ends mean a full circle with G75 but no arc at all with G74. They are compared as
    // whole units, so a difference lost in rounding does not count.
    if (interpolation == Interpolation::Linear || (toPoint(x, y) == end && !multiQuadrant)) {
        points.push_back(end);
        return true;
    }
    const bool counterClockwise = interpolation == Interpolation::CounterClockwise;
    double cx = x + ni;
    double cy = y + nj;
    double sweep = 0;
    if (multiQuadrant) {
        const double a0 = std::atan2(y - cy, x - cx);
        sweep = toPoint(x, y) == end ? (counterClockwise ? 2 * M_PI : -2 * M_PI)
                                     : sweepBetween(a0, std::atan2(ny - cy, nx - cx), counterClockwise);
    } else {
        // A single quadrant gives the offsets without signs: the centre is the one of the four
        // candidates whose arc spans at most 90° and whose ends lie equally far from it.
        double best = -1;
        // Counterclockwise from (1, 0) to (0, 1) with I1 J0, the centre may be (2, 0) or (0, 0).
        // About (2, 0) the arc would span some 333° and is dropped; about (0, 0) it spans 90° with
        // equal radii and is taken.
        for (const double si : {1.0, -1.0})
            for (const double sj : {1.0, -1.0}) {
                const double tx = x + si * std::fabs(ni);
                const double ty = y + sj * std::fabs(nj);
                const double s = sweepBetween(std::atan2(y - ty, x - tx), std::atan2(ny - ty, nx - tx), counterClockwise);
                const double mismatch = std::fabs(std::hypot(x - tx, y - ty) - std::hypot(nx - tx, ny - ty));
                // The slack is added to the angle, in radians, so that an exact quarter turn is
                // not lost to rounding. A negative best means that no candidate has been found
                // yet, as a mismatch is never below zero.
                if (std::fabs(s) <= M_PI / 2 + kQuadrantSlack && (best < 0 || mismatch < best)) {
                    best = mismatch;
                    cx = tx;
                    cy = ty;
                    sweep = s;
                }
            }
        if (best < 0)
            return fail(QStringLiteral("an arc of one quadrant spans more than 90°"));
    }
    const double startRadius = std::hypot(x - cx, y - cy);
    // With the centre on the start point there is no arc to follow, so a straight line to the end
    // takes its place.
    if (startRadius == 0) {
        points.push_back(end);
        return true;
    }
    // Both radii are passed, since rounded offsets can leave the two ends at slightly different
    // distances from the centre.
    appendArc(points, cx, cy, startRadius, std::hypot(nx - cx, ny - cy), std::atan2(y - cy, x - cx), sweep);
    // Replaces the computed last point by the exact end. The next line starts from that same
    // point, and operate() joins it to the stroke only when the two are equal.
    points.back() = end;
    return true;
}

void GerberReader::flushStroke()
{
    if (stroke.size() > 0) {
        // The centre line has to be added first, because the next step moves the points out of
        // stroke.
        drawn.addCentreLine(stroke);
        drawn.addRoundStroke(std::move(stroke), strokeRadius);
    }
    // A vector that was moved from has no guaranteed content, so it is emptied before new points
    // are gathered.
    stroke.clear();
}

// Runs with an empty contour too, as on the first D02 after G36, so addContour() has to accept
// one.
void GerberReader::closeContour()
{
    drawn.addContour(std::move(contour));
    contour.clear();
}

} // namespace PcbStandin
