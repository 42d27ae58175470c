/*
 * Builds an output program in memory, one line at a time. Every move, feed, speed and comment ends
 * in line(), which appends the text and counts it. Lengths arrive in millimetres and become the
 * output unit in number(), while X and Y also pass through position(), which keeps the largest
 * one. Coordinates passed straight to line() would miss both steps.
 */
#include "vantrell/platform/pcb2gcode/GcodeProgram.h"

#include "vantrell/grbl/GcodeNumber.h"

#include <algorithm>
#include <cmath>

namespace PcbStandin {

namespace {

const double kProgramInch = 25.4;

} // namespace

GcodeProgram::GcodeProgram(bool metric) : metric(metric)
{
}

void GcodeProgram::line(const QString& text)
{
    program += text.toUtf8();
    program += '\n';
    ++lines;
}

void GcodeProgram::comment(const QString& text)
{
    QString clean = text;
    // A bracket inside would end the comment early.
    clean.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
    line(QStringLiteral("( ") + clean + QStringLiteral(" )"));
}

void GcodeProgram::modes()
{
    line(metric ? QStringLiteral("G21 ( millimetres )") : QStringLiteral("G20 ( inches )"));
    line(QStringLiteral("G90 ( absolute coordinates )"));
    line(QStringLiteral("G94 ( feed per minute )"));
}

QString GcodeProgram::number(double mm) const
{
    return GRBL::formatGcodeNumber(metric ? mm : mm / kProgramInch);
}

QString GcodeProgram::position(double x, double y)
{
    // Measured before the conversion and without sign, so X-120 Y30 raises a smaller value to 120
    // in an inch program too.
    largest = std::max({largest, std::fabs(x), std::fabs(y)});
    return QStringLiteral("X") + number(x) + QStringLiteral(" Y") + number(y);
}

void GcodeProgram::rapidZ(double z)
{
    line(QStringLiteral("G00 Z") + number(z));
}

void GcodeProgram::rapidXY(double x, double y)
{
    line(QStringLiteral("G00 ") + position(x, y));
}

void GcodeProgram::feed(double rate)
{
    // A feed is a length per minute and is converted like one: 254 mm per minute becomes 10 inches
    // per minute.
    line(QStringLiteral("F") + number(rate));
}

void GcodeProgram::speed(double rpm)
{
    line(QStringLiteral("S") + GRBL::formatGcodeNumber(rpm));
}

void GcodeProgram::spindleOn()
{
    line(QStringLiteral("M3"));
    line(QStringLiteral("G04 P1 ( spindle run-up )"));
}

void GcodeProgram::cutZ(double z)
{
    line(QStringLiteral("G01 Z") + number(z));
}

void GcodeProgram::cutXY(double x, double y)
{
    line(QStringLiteral("G01 ") + position(x, y));
}

} // namespace PcbStandin
