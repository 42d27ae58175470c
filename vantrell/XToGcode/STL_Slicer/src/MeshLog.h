#pragma once

#include "vantrell/XToGcode/XToGcodeLog.h"

#include <ostream>
#include <sstream>

namespace STLSlicerN {

// One debug message of the converters' logging category, written with stream syntax by `write`
// (an operation taking a std::ostream&). Nothing is formatted while that output is off, as it is
// by default; the mesh job's stages report what they did this way.
template <typename Write>
void meshLog(Write write)
{
    if (!lcXToGcode().isDebugEnabled())
        return;
    std::ostringstream out;
    write(out);
    qCDebug(lcXToGcode, "%s", out.str().c_str());
}

} // namespace STLSlicerN
