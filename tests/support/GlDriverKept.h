#pragma once

// Mesa loads its GL driver for the first window with a GL surface and unloads it again when the
// program's X connection closes, before LeakSanitizer's final check. A block that the driver's
// one-time set-up keeps in its own globals is then no longer reachable from any loaded module and
// is reported as a leak (seen with the software driver under Xvfb on some processors). Loaded
// once more here, never to be unloaded, the driver stays mapped and its globals are scanned.
#include "tests/support/AddressSanitizer.h"

#include <dlfcn.h>

inline void keepGlDriverLoaded()
{
    if (TestBuild::addressSanitizer)
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
}
