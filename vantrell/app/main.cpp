/*
 * Starts the program: the OpenGL backend is chosen before QApplication exists, and a needed
 * restart exits before any window is made.
 */
#include "vantrell/app/MainWindow.h"
#include "vantrell/app/OpenGLProbe.h"
#include "vantrell/app/ProgramStart.h"
#include "vantrell/grbl/Maschine.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    ProgramStart::chooseOpenglBackend();
    QApplication app(argc, argv);
    const OpenGLProbe probe;
    if (ProgramStart::restartWithOpenglES(probe))
        return ProgramStart::RestartExitCode;
    ProgramStart::setChildEnvironment();

    int exitCode;
    {
        // The inner block destroys the window before Maschine::shutdown() runs.
        MainWindow window;
        window.show();
        exitCode = app.exec();
    }
    Maschine::shutdown();
    return exitCode;
}
