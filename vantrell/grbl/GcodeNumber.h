#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace GRBL {

// Formats a number for a G-code line. Six significant digits as QString::number(value, 'g', 6)
// gives them, but never in exponent notation, which the controller rejects: large values are
// written in full, values below 5e-7 (computation residues) as 0, and "-0" as "0".
QString formatGcodeNumber(double value);
// Formats a number with at most the given decimals, rounded, without trailing zeros or exponent:
// for values the controller must take to the last digit, such as offsets of several thousand
// millimetres ("-1234.5678", where six significant digits would give "-1234.57").
QString formatGcodeNumber(double value, int decimals);

// The command an M word's value names, read as the controller reads it: an optional sign, digits
// with at most one point, leading zeros and a fraction of zeros allowed, so "6", "06", "006",
// "+6" and "6.0" all name M6 (the parser has already dropped blanks and raised the letter). Only
// the first eight digits are read; each digit before the point past them multiplies by ten. No
// command where the controller takes none: a value that is not such a number in full, a value below
// 0, one above 255, or a fraction that rounds to a hundredth or more ("6.1": the controller
// refuses M commands with a fraction).
std::optional<int> mCommand(QStringView value);

} // namespace GRBL
