#pragma once

// What a test or benchmark program that shows Sketchvane's OpenGL view in a real window needs.
#include "tests/support/TimeFactor.h"

#include <QColor>
#include <QImage>
#include <QtGlobal>
#include <dlfcn.h>
#include <link.h>

namespace WindowProgram {

using TestTiming::Timeout;

// Before the application object: the X display when there is one (CTest starts a server for
// each test), with Mesa's software OpenGL, where the offscreen platform would show nothing.
inline void onXDisplay()
{
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    }
}

// Keeps every library loaded now loaded to the end of the process. Mesa's software renderer keeps
// a few allocations for the life of the process; unloaded when the window system closes, it
// would leave them unreachable, and the leak checker would report them as ours. Called at the
// end of a program that showed an OpenGL window.
inline void keepLibrariesLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// Pixels of a grab that show the colour, within a small tolerance for antialiasing; every
// second pixel of every second row is looked at.
inline int countColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor pixel = image.pixelColor(x, y);
            count += qAbs(pixel.red() - colour.red()) < 6 && qAbs(pixel.green() - colour.green()) < 6
                && qAbs(pixel.blue() - colour.blue()) < 6;
        }
    return count;
}

} // namespace WindowProgram
