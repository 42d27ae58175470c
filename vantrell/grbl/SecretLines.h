#pragma once

#include <QString>

namespace GRBL {

// Lines that set a secret on the controller, such as a Wi-Fi password: a "$" line whose name (the
// text before the first "=") contains "password" or "psk", in any case ("$Sta/Password=…",
// "$AP/PSK=…"). The line still goes to the controller as it is; only what the program writes about
// it hides the value.

// The text with the value of every such line (after the "=", up to the line's end) replaced by
// "***"; other lines unchanged. Works line by line, so a whole frame or a sent line with its
// "\n" may be given.
QString maskSecretValues(const QString& text);

} // namespace GRBL
