#pragma once

#include <QProcess>

#include <memory>

// Ends a child program without waiting for it without end. A killed program ends at once, unless
// the system holds it in a wait that takes no signal (a file system that does not answer): it ends
// only when that wait does, which may be never.
namespace ProgramKill {

// A killed program ends within this, unless the system holds it.
constexpr int WaitMs = 5000;

// Kills the program of `process` and waits up to WaitMs for its end. True when it has ended (or
// never ran): `process` is the caller's as before. False when it has not: `process` is taken from
// the caller and deleted once the program ends, and nothing waits for it meanwhile.
bool killAndWait(std::unique_ptr<QProcess>& process);

} // namespace ProgramKill
