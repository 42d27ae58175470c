#pragma once

// For a test or benchmark program that shows a Qt 3D window or runs a Qt 3D aspect engine: the
// program links vantrell_qt3dengineleaks (Qt3dEngineLeaks.cpp, the leak checker's suppressions)
// and its files include this header. What Qt 3D leaves behind when it is destroyed is not the
// program's: Qt 3D 5.15 leaks the worker thread of its download service with its connections and some backend nodes, and its
// OpenGL renderer with Mesa's software driver leaks the memory of each graphics context.
//
// Qt's libraries are built without frame pointers, so the leak checker's fast unwinder sees only
// the first frame inside them, and its exact unwinder deadlocks on Mesa's threads. These hooks
// therefore suppress leaks by the Qt 3D and Mesa libraries and by the few Qt Core functions in
// whose frames the stacks of those thread objects end. An object that the project's own code
// leaks is still reported: its stack starts in that code. Builds without sanitizers never call
// them.
#include "tests/support/ThreadsGoneBeforeLeakCheck.h"

#include <dlfcn.h>

namespace Qt3dEngineLeaks {

// Mesa unloads its driver when the display closes, before the leak check, and the driver's
// frames would lose their module name: loaded here once more, it stays.
inline const bool driverKept =
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE) != nullptr;

} // namespace Qt3dEngineLeaks
