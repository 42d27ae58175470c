#include "sketchvane/cam/DialogDMNewLayer.h"

#include "sketchvane/base/StringToDouble.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMLayerasButton.h"

#include "ui_DialogDMNewLayer.h"

#include <QColorDialog>
#include <QRandomGenerator>
#include <QVBoxLayout>

DialogDMNewLayer::DialogDMNewLayer(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DialogDMNewLayer>())
{
    ui->setupUi(this);
    picker = new QColorDialog(ui->color_widget);
    picker->setWindowFlags(Qt::Widget);
    picker->setOptions(QColorDialog::NoButtons);
    auto* layout = new QVBoxLayout(ui->color_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker);
}

DialogDMNewLayer::~DialogDMNewLayer() = default;

void DialogDMNewLayer::showEvent(QShowEvent* event)
{
    proposeColour();
    QDialog::showEvent(event);
}

void DialogDMNewLayer::proposeColour()
{
    picker->setCurrentColor(QColor::fromRgb(QRandomGenerator::global()->generate() | 0xff000000u));
}

void DialogDMNewLayer::on_lineEdit_name_textEdited(const QString& text)
{
    name = text;
}

void DialogDMNewLayer::on_buttonBox_accepted()
{
    double start = 0.0;
    double end = 0.0;
    const bool startRead = stringToDouble(ui->lineEdit->text(), start);
    const bool endRead = stringToDouble(ui->lineEdit_endtiefe->text(), end);
    qCDebug(lcSketchvaneCam) << "DialogDMNewLayer::on_buttonBox_accepted" << start << end << startRead << endRead;
    if (startRead && endRead)
        emit newLayer(new DMLayerasButton(name, start, end, picker->currentColor()));
    close();
}
