#include "sketchvane/model/MainWindow.h"

#include "sketchvane/model/ModelLog.h"
#include "ui_MainWindow.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Sketchvane"));
}

MainWindow::~MainWindow() = default;

void MainWindow::setTitle(const QString& text)
{
    setWindowTitle(text);
    title = text;
}

void MainWindow::show()
{
    QWidget::show();
    setWindowTitle(title);
    qCDebug(lcSketchvaneModel) << "MainWindow::show";
}
