#include "vantrell/app/InfoDialog.h"

#include "ui_InfoDialog.h"
#include "vantrell/app/AppLog.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>

namespace {

QPointer<QMainWindow>& storedMainWindow()
{
    static QPointer<QMainWindow> window;
    return window;
}

} // namespace

InfoDialog* InfoDialog::instance()
{
    static InfoDialog* const dialog = new InfoDialog;
    return dialog;
}

void InfoDialog::setMainWindow(QMainWindow* window)
{
    qCDebug(lcApp) << "Set Dialog main\n";
    storedMainWindow() = window;
}

QMainWindow* InfoDialog::mainWindow()
{
    return storedMainWindow();
}

InfoDialog::InfoDialog()
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint)
    , ui(new Ui::InfoDialog)
{
    ui->setupUi(this);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setToolTip(tr("Drag the wizard with the left mouse button."));
    setWindowTitle(tr("3D Wizard"));
}

InfoDialog::~InfoDialog()
{
    delete ui;
}

void InfoDialog::setInfoText(const QString& text)
{
    ui->infotext->setText(text);
}

void InfoDialog::removeInfo(const QString& text)
{
    qCDebug(lcApp) << "InfoDialog::removeInfo" << text;
    QString shown = ui->infotext->text();
    const int at = shown.indexOf(text);
    if (at >= 0) {
        shown.remove(at, text.size());
        ui->infotext->setText(shown);
    }
    if (shown.trimmed().isEmpty()) {
        close();
        ui->infotext->setText(QString());
    }
}

QSize InfoDialog::sizeHint() const
{
    return QSize(1100, 650);
}

void InfoDialog::showInfo(const QString& text)
{
    qCDebug(lcApp) << "InfoDialog::showInfo" << text;
    ui->infotext->setText(ui->infotext->text() + text);
    show();
}

void InfoDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    dragPosition = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void InfoDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    move(event->globalPos() - dragPosition);
    event->accept();
}

void InfoDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(10, 10, 1100, 650), 10, 10);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void InfoDialog::on_pushButton_clicked()
{
    close();
    ui->infotext->setText(QString());
}
