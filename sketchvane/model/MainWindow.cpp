#include "sketchvane/model/MainWindow.h"

#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/Sketchvane.h"
#include "ui_MainWindow.h"

#include <QLabel>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Sketchvane"));
    // While the view is still filling in the drawing (a large project just opened), the status
    // bar says so: what is missing on the screen is not missing from the project.
    drawingNote = new QLabel(tr("Drawing… not everything is shown yet"), ui->statusbar);
    drawingNote->setObjectName(QStringLiteral("drawingIncomplete"));
    drawingNote->hide();
    ui->statusbar->addWidget(drawingNote);
    RenderEngine2D* view = ui->centralwidget->getRenderEngine();
    connect(view, &RenderEngine2D::drawingIncompleteChanged, drawingNote, &QLabel::setVisible);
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
