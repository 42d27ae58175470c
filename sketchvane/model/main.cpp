/*
 * Creates the application object first, as Qt widgets require, then shows the main window and runs
 * the event loop.
 */
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/QuitOnSignal.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QuitOnSignal quitOnSignal;
    MainWindow window;
    window.setWindowTitle(QStringLiteral("Sketchvane"));
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return quitOnSignal.exec();
}
