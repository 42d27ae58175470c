#pragma once

class QString;

// Reads a decimal number typed into a form, with "," accepted as the decimal separator: every
// "," becomes "." and the text is read in the C locale (surrounding blanks allowed). Writes the
// value, 0 when the text is no number, and returns whether it was one. "2,5" and "2.5" both
// give 2.5; a text with both a "." and a "," fails, because it then holds two points. Texts
// that read as not-a-number or infinite ("nan", "inf", "1e999") fail too: no height, feed or
// coordinate can be one, and they must never reach a G-code file.
bool stringToDouble(const QString& text, double& value);
