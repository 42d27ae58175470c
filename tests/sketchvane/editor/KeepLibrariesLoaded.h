#pragma once

#include <dlfcn.h>
#include <link.h>

namespace KeepLibrariesLoaded {

// Keeps every library loaded now loaded to the end of the process. Mesa's software renderer keeps
// a few allocations for the life of the process; unloaded when the window system closes, it
// would leave them unreachable, and the leak checker would report them as ours. Called at the
// end of a program that showed an OpenGL window.
inline void now()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace KeepLibrariesLoaded
