#pragma once

// Include once in a test program that runs a Qt 3D aspect engine (a Qt3DWindow, or an engine with
// the input and logic aspects). When the engine is destroyed, Qt 3D 5.15 leaves the worker thread
// of its download service and an input backend node behind, as cycles that the leak checker
// reports as indirect leaks. These hooks make the leak checker of such a program ignore exactly
// those: suppressions by Qt 3D's frames, and full stacks, so that the frames are seen and nothing
// else matches. Builds without sanitizers never call them.

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:Qt3DCore::QDownloadHelperService::QDownloadHelperService\n"
           "leak:Qt3DCore::QDownloadHelperService::~QDownloadHelperService\n"
           "leak:Qt3DCore::QAbstractAspectPrivate::createBackendNode\n"
           // The download thread's own event loop.
           "leak:QThread::exec\n";
}
