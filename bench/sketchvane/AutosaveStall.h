#pragma once

#include <QString>

class Project;

namespace Bench {

// The longest time in milliseconds the event loop went without turning while the timer's
// autosave wrote the changed drawing to the file, which must not exist before; also the turn
// that takes the finished write back. Events already waiting are handled first.
double longestStallOfBackgroundAutosave(Project* project, const QString& file);

} // namespace Bench
