#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>

// Reads the OpenGL version of this computer through an offscreen context, once, after the
// application object exists. The surface and the context live as long as the probe.
//
// The environment variable VANTRELL_OPENGL_VERSION ("3.2", or "none" for a computer on which
// no context can be made) replaces the reading, so the start-up's choice can be tried on any
// computer.
class OpenGLProbe
{
public:
    OpenGLProbe();

    // A context was made and made current; the version is 0.0 when it did not answer.
    bool hasContext() const { return contextMade; }
    int majorVersion() const { return major; }
    int minorVersion() const { return minor; }
    bool isOlderThan(int major, int minor) const;

private:
    void probe();

    QOffscreenSurface surface;
    QOpenGLContext context;
    bool contextMade = false;
    int major = 0;
    int minor = 0;
};
