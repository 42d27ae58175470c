#pragma once

#include <QString>

namespace GRBL {

// The English sentence for a controller alarm or error number. Numbers outside the tables
// (negative, or beyond them, as FluidNC boards can report) read "Unknown alarm N" /
// "Unknown error N"; an error whose number could not be read at all reads "Unknown error".
QString alarmText(int number);
QString errorText(int number);

} // namespace GRBL
