#pragma once

#include <QPointF>
#include <QString>

// The numbers of the G-code that Sketchvane's CAM side writes, in one place. The machine's Y axis
// points away from the user while the drawing's y grows downwards, so Y is the drawing y negated.
// No number is ever written in exponent notation, which a controller rejects, and a value that
// rounds to zero is written without a minus sign.
namespace GcodeFormat {

// The value with the given number of decimals.
QString fixed(double value, int decimals);
// A drawing x as the X word's number: three decimals.
QString x(double drawingX);
// A drawing y as the Y word's number: negated, three decimals.
QString y(double drawingY);
// "X<x> Y<y>" of a drawing point.
QString xy(QPointF drawingPoint);
// Appends xy(drawingPoint) to the text: the tool paths write millions of them.
void appendXY(QString& text, QPointF drawingPoint);
// A Z height of a pass: three decimals.
QString height(double z);
// Six significant digits, as QString::number(value, 'g', 6) gives them for all values from
// 0.0001 to 999999; outside that range the same digits are written out in full (1e+06 as
// 1000000, 1e-07 as 0.0000001).
QString general(double value);
// The clearance lift over a safe height: "G0 Z" + general(safeHeight + 3) + "\n".
QString lift(double safeHeight);
// The cutting feed of a cutter's feed rate: the rate truncated toward zero to a whole number.
QString feed(double feedrate);
// The plunge feed: a tenth of the feed rate, truncated toward zero, and at least 10.
QString plungeFeed(double feedrate);

} // namespace GcodeFormat
