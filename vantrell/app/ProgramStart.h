#pragma once

class OpenGLProbe;

// The steps of Vantrell's start that come before the main window.
class ProgramStart
{
public:
    // Exit code of an instance that started a new one with OpenGL ES.
    static constexpr int RestartExitCode = 3;

    // Before the application object exists: "opengl_version" (written as "auto" when empty)
    // chooses the OpenGL back-end, "OpenglES", "OpenglHW" or "OpenglSW"; high-DPI scaling is
    // always on.
    static void chooseOpenglBackend();
    // With "auto" and a context older than 3.3: stores "OpenglES" and starts a new instance of
    // the program with the same arguments. True when the caller must end with RestartExitCode.
    // No context at all keeps "auto" and does not restart.
    static bool restartWithOpenglES(const OpenGLProbe& probe);
    // The environment that every child process inherits: the Qt programs that the Python tools
    // start use the offscreen platform and PyQt5.
    static void setChildEnvironment();
};
