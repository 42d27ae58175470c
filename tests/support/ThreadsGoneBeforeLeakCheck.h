#pragma once

// Include in a test program that shows windows. On X the platform's accessibility bridge starts
// Qt's D-Bus thread, which Qt ends in a static destructor after main() returns. Qt's threads are detached: waiting for one returns before it has left
// the system, and the leak checker's exit handler, which runs after every other, may stop the
// threads to read their stacks while that one is still leaving; the checker's tracer then
// crashes ("Tracer caught signal 11"). The handler below is registered when the program starts,
// before any Qt object exists, so it runs after Qt's static destructors and just before the leak
// check: it waits until the other threads are gone, at most ten seconds (on a machine busy with
// other work a leaving thread can take seconds to be gone; two were seen not to suffice).
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

namespace ThreadsGoneBeforeLeakCheck {

// The threads of the process, this one included.
inline int threadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count;
}

inline void awaitOtherThreads()
{
    for (int waited = 0; waited < 10000 && threadCount() > 1; ++waited)
        usleep(1000);
}

inline const bool registered = std::atexit(awaitOtherThreads) == 0;

} // namespace ThreadsGoneBeforeLeakCheck
