/*
 * Turns the text of a drill file into tools with a diameter, holes and slots, all in millimetres.
 * read takes the text line by line, cuts comments and hands each command to line, which passes it
 * on to the handler for units, tools or holes. These share the reader's state: unit, digit format,
 * current tool and last position, so a line's meaning depends on those before it. A tool size met
 * before the unit is named waits until setUnit can convert it. The first failure stops the
 * reading, with the line number in the error.
 */
#include "vantrell/platform/pcb2gcode/ExcellonReader.h"

#include "vantrell/platform/pcb2gcode/ReaderText.h"
#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <QRegularExpression>

#include <cmath>

namespace PcbStandin {

namespace {

const double kExcellonInch = 25.4;

// The value after `letter` in a tool line such as T1F200S100C0.8: digits, point, sign and an
// exponent, so that a size such as 1E300 is read whole.
QByteArray toolField(const QByteArray& text, char letter)
{
    // The search starts behind the command letter at index 0. The result is empty both when the
    // letter is missing and when no number follows it.
    const int at = text.indexOf(letter, 1);
    if (at < 0)
        return {};
    const auto isNumberChar = [&text](int i) {
        const char c = text.at(i);
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'
            || (c == 'E' && i + 1 < text.size() && (std::isdigit(static_cast<unsigned char>(text.at(i + 1))) || text.at(i + 1) == '-' || text.at(i + 1) == '+'));
    };
    int end = at + 1;
    while (end < text.size() && isNumberChar(end))
        ++end;
    return text.mid(at + 1, end - at - 1);
}

// "G93X0Y0": the zero set at the origin, which is where coordinates count from anyway.
bool zeroAtOrigin(const QByteArray& text)
{
    static const QRegularExpression zero(QStringLiteral("^G93X[+-]?0*(\\.0*)?Y[+-]?0*(\\.0*)?$"));
    return text.startsWith("G93") && zero.match(QString::fromLatin1(text)).hasMatch();
}

} // namespace

bool ExcellonReader::read(const QByteArray& text)
{
    for (const QByteArray& raw : text.split('\n')) {
        ++lineNumber;
        QByteArray clean = raw.trimmed();
        // Tested before comments are cut, since this note is itself a comment and would be lost
        // below.
        if (clean.startsWith(";FILE_FORMAT=")) {
            // Digits before and after the point, as some writers note them.
            const QList<QByteArray> digits = clean.mid(13).split(':');
            bool a = false;
            bool b = false;
            const int i = digits.value(0).toInt(&a);
            const int d = digits.value(1).toInt(&b);
            // ";FILE_FORMAT=2:4" gives 2 digits before the point and 4 after. Once formatGiven is
            // set, neither a unit command nor a digit pattern replaces these counts. A missing or
            // broken half leaves the format as it was.
            if (a && b && i >= 0 && i <= 9 && d >= 0 && d <= 9) {
                integers = i;
                decimals = d;
                formatGiven = true;
            }
            continue;
        }
        const int comment = clean.indexOf(';');
        if (comment >= 0)
            clean.truncate(comment);
        clean = clean.trimmed().toUpper();
        if (clean.isEmpty())
            continue;
        if (!line(clean))
            return false;
        // Whatever follows the end command is ignored, but setUnit below still runs, so sizes
        // still waiting for a unit get converted.
        if (ended)
            break;
    }
    // A file that never names its unit is in inches.
    return setUnit(kExcellonInch);
}

// Returns false in every case, so that a caller can report and give up in one statement.
bool ExcellonReader::fail(const QString& message)
{
    error = QStringLiteral("line ") + QString::number(lineNumber) + QStringLiteral(": ") + message;
    return false;
}

bool ExcellonReader::line(const QByteArray& text)
{
    if (text == "M48") {
        inHeader = true;
        return true;
    }
    // From here on a tool line also selects its tool, and an unknown command is an error instead
    // of a skipped setting.
    if (text == "%" || text == "M95") {
        inHeader = false;
        return true;
    }
    if (text == "M30" || text == "M00") {
        ended = true;
        return true;
    }
    if (text.startsWith("INCH") || text.startsWith("METRIC"))
        return unitLine(text);
    if (text == "M71" || text == "M72") {
        if (!formatGiven) {
            integers = text == "M71" ? 3 : 2;
            decimals = text == "M71" ? 3 : 4;
        }
        return setUnit(text == "M71" ? 1 : kExcellonInch);
    }
    if (text.startsWith('T'))
        return toolLine(text);
    if (text.startsWith('X') || text.startsWith('Y'))
        return holeLine(text);
    // Absolute positions and drill mode are what is read anyway, and so is the origin as zero.
    if (text == "G90" || text == "G05" || text == "G5" || zeroAtOrigin(text))
        return true;
    // The header holds many settings of the drilling machine; none of them moves a hole.
    if (inHeader)
        return true;
    return fail(QStringLiteral("the drill command ") + inputExcerpt(text) + QStringLiteral(" is not supported"));
}

bool ExcellonReader::unitLine(const QByteArray& text)
{
    // The caller compared only the start of the line, so the whole first field is checked here:
    // "INCHES" is refused.
    const QList<QByteArray> parts = text.split(',');
    const bool metric = parts.at(0) == "METRIC";
    if (!metric && parts.at(0) != "INCH")
        return fail(QStringLiteral("unknown unit ") + inputExcerpt(text));
    if (!setUnit(metric ? 1 : kExcellonInch))
        return false;
    // These defaults have to come before the loop, where a pattern may replace them:
    // "METRIC,TZ,000.00" starts with 3 and 3 digits and ends with 3 and 2.
    if (!formatGiven) {
        integers = metric ? 3 : 2;
        decimals = metric ? 3 : 4;
    }
    for (int i = 1; i < parts.size(); ++i) {
        const QByteArray& part = parts.at(i);
        if (part == "LZ") {
            leadingZerosKept = true;
        } else if (part == "TZ") {
            leadingZerosKept = false;
        } else if (part.contains('.') && !formatGiven) {
            // A pattern such as 000.000 gives the digits before and after the point.
            integers = part.indexOf('.');
            decimals = part.size() - integers - 1;
        }
    }
    return true;
}

bool ExcellonReader::toolLine(const QByteArray& text)
{
    int number = 0;
    int end = 0;
    if (!codeNumber(text, 1, number, end))
        return fail(QStringLiteral("broken tool ") + inputExcerpt(text));
    const QByteArray diameter = toolField(text, 'C');
    // A tool line without a size is no error here: it may select a tool defined earlier. If the
    // tool has no definition, holeLine refuses its first hole.
    if (!diameter.isEmpty()) {
        bool ok = false;
        const double size = diameter.toDouble(&ok);
        if (!ok || !std::isfinite(size) || size <= 0)
            return fail(QStringLiteral("broken tool diameter ") + inputExcerpt(text));
        Tool& tool = known[number];
        tool.number = number;
        if (unitNamed) {
            if (!setDiameter(tool, size, mmPerUnit, lineNumber, text))
                return false;
        } else {
            // The line number and text are kept too, so that an error found once the unit is known
            // can still name the line that defined the tool.
            pending.append({number, size, lineNumber, text});
        }
    }
    // A definition in the header only defines; in the body it also selects.
    if (!inHeader)
        current = number;
    return true;
}

// Only the first call converts the waiting sizes: T1C0.032 read before INCH becomes 0.8128 mm.
// Later calls change just the factor for what follows; diameters and positions already in
// millimetres stay.
bool ExcellonReader::setUnit(double unit)
{
    if (!unitNamed) {
        unitNamed = true;
        for (const PendingSize& size : qAsConst(pending))
            if (!setDiameter(known[size.tool], size.size, unit, size.line, size.text))
                return false;
        pending.clear();
    }
    mmPerUnit = unit;
    return true;
}

bool ExcellonReader::setDiameter(Tool& tool, double size, double unit, int definedAt, const QByteArray& text)
{
    const double mm = size * unit;
    if (!std::isfinite(mm) || mm > kLargestDrillMm) {
        // A waiting size may be converted many lines after its definition, so the error is pointed
        // back to that line.
        lineNumber = definedAt;
        return fail(QStringLiteral("the tool ") + inputExcerpt(text) + QStringLiteral(" is larger than any drill bit (10 mm)"));
    }
    tool.diameter = mm;
    return true;
}

bool ExcellonReader::holeLine(const QByteArray& text)
{
    if (current < 0)
        return fail(QStringLiteral("a hole before any tool"));
    // "X…Y…G85X…Y…": a slot from the first position to the second, an axis left out kept.
    bool slot = false;
    // x and y are members and outlive the line: "X5.0" after "X1.0Y2.0" is a hole at 5, 2.
    QPointF slotStart;
    int pos = 0;
    while (pos < text.size()) {
        const char letter = text.at(pos++);
        const int start = pos;
        while (pos < text.size() && (std::isdigit(static_cast<unsigned char>(text.at(pos))) || text.at(pos) == '.'
                                     || text.at(pos) == '-' || text.at(pos) == '+'))
            ++pos;
        const QByteArray number = text.mid(start, pos - start);
        if (letter == 'X') {
            if (!coordinate(number, x))
                return false;
        } else if (letter == 'Y') {
            if (!coordinate(number, y))
                return false;
        } else if (letter == 'G' && number == "85" && !slot) {
            // The start must be saved before the following letters overwrite x and y. In
            // millimetres, "X1.0Y2.0G85X5.0" runs from 1, 2 to 5, 2. A second G85 on the line is
            // refused.
            slot = true;
            slotStart = QPointF(x, y);
        } else {
            return fail(QStringLiteral("the drill command ") + inputExcerpt(text) + QStringLiteral(" is not supported"));
        }
    }
    const auto tool = known.find(current);
    if (tool == known.end())
        return fail(QStringLiteral("the tool T") + QString::number(current) + QStringLiteral(" has no diameter"));
    // Tested before the hole is added, so a tool enters the order once, at its first hole or slot.
    // Coming back to it later adds to the same entry, which gives DrillProgram one bit change per
    // tool.
    if (tool->second.holes.isEmpty() && tool->second.slotLines.isEmpty())
        order.append(current);
    if (slot)
        tool->second.slotLines.append(QLineF(slotStart, QPointF(x, y)));
    else
        tool->second.holes.append(QPointF(x, y));
    return true;
}

bool ExcellonReader::coordinate(const QByteArray& number, double& mm)
{
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok)
        return fail(QStringLiteral("broken coordinate ") + inputExcerpt(number));
    if (!number.contains('.')) {
        // Leading zeros kept: the point sits after the integer digits, counted from the left.
        // Otherwise the decimals are counted from the right.
        const int digits = number.size() - ((number.startsWith('-') || number.startsWith('+')) ? 1 : 0);
        // With 3 decimals counted from the right, 12500 is 12.5. With leading zeros kept and 2
        // integer digits, -0125 has 4 digits and is divided by 100, giving -1.25; a lone 1 is
        // divided by 0.1 and gives 10.
        value /= std::pow(10.0, leadingZerosKept ? digits - integers : decimals);
    }
    mm = value * mmPerUnit;
    if (!std::isfinite(mm) || std::fabs(mm) > kLargestMm)
        return fail(QStringLiteral("coordinate ") + inputExcerpt(number) + QStringLiteral(" lies beyond ±1000 mm"));
    return true;
}

// Tools without a hole or slot are left out, and the rest come in order of first use, not by
// number. The lookup cannot miss, as holeLine adds only numbers it has found in known.
QVector<ExcellonReader::Tool> ExcellonReader::tools() const
{
    QVector<Tool> result;
    for (const int number : order)
        result.append(known.at(number));
    return result;
}

} // namespace PcbStandin
