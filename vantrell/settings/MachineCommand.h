#pragma once

#include "vantrell/grbl/GrblMessage.h"

#include <QString>

// How the machine configuration pages talk to the controller: one queued line per command
// (GcodeState::lineMessage), handed to the hub's sender, and the checks a value or key passes on
// its way.
namespace MachineCommand {

// Hands the message to the hub's sender, which sends it while the link is ready to send and drops
// it otherwise. Without a registered sender nothing happens. Connect to the message's msgFinished
// before: a line the link refuses (longer than the receive buffer) completes at once.
void write(GRBL::Message::GrblMessagePtr message);

// Whether a value may travel inside a line: no control characters (below 0x20, 0x7F) and nothing
// the firmware takes out of the stream as a real-time command ('?', '!', '~', every byte from 0x80,
// which is every character outside ASCII once encoded).
bool isSendableValue(const QString& value);

// Whether a text is a non-negative plain decimal as a GRBL "$N=" setting takes it: digits with at
// most one ".", at least one digit; no sign, exponent, blank or other character.
bool isPlainDecimal(const QString& text);

// Whether a setting key or path names a secret (a password or pre-shared key): it contains "pass"
// or "psk", in any case. Its value is never shown, prefilled, logged or kept.
bool isSecretKey(const QString& key);

// A "$key=value" or "key=value" line as the debug log may show it: the value of a secret key
// replaced by "***".
QString loggable(const QString& line);

} // namespace MachineCommand
