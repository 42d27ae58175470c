#pragma once

#include <QString>

namespace GRBL {

// Formats a number for a G-code line. Six significant digits as QString::number(value, 'g', 6)
// gives them, but never in exponent notation, which the controller rejects: large values are
// written in full, values below 5e-7 (computation residues) as 0, and "-0" as "0".
QString formatGcodeNumber(double value);

} // namespace GRBL
