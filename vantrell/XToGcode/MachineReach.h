#pragma once

#include <QString>

// How far a converted job may reach: no machine reaches 100 m from its origin, in millimetres or
// inches alike, and a job of known size must fit the table of the machine in use as well.
namespace MachineReach {

constexpr double Farthest = 100000.0;

// A coordinate that is a number and lies within Farthest of the origin.
bool within(double coordinate);
// Whether a job of these lengths (mm) fits on the table; a table length of 0 is not known and
// holds any length.
bool fitsTable(double x, double y, double tableX, double tableY);
// "300 × 200 × 12.5 mm", without trailing zeros; two or three lengths.
QString sizeText(double x, double y);
QString sizeText(double x, double y, double z);

} // namespace MachineReach
