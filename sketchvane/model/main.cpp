#include "sketchvane/model/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    MainWindow window;
    window.setWindowTitle(QStringLiteral("Sketchvane"));
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
