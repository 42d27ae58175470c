/*
 * Each button writes its answer to the settings and closes the dialog. Closing it any other way
 * leaves both keys as they were, so the question stays open.
 */
#include "vantrell/jobs/DialogCheckToolChange.h"

#include "ui_DialogCheckToolChange.h"
#include "vantrell/app/VantrellSettings.h"

DialogCheckToolChange::DialogCheckToolChange(QWidget* parent) : QDialog(parent), ui(new Ui::DialogCheckToolChange)
{
    ui->setupUi(this);
}

DialogCheckToolChange::~DialogCheckToolChange()
{
    delete ui;
}

void DialogCheckToolChange::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void DialogCheckToolChange::on_pushButton_kasette_clicked()
{
    VantrellSettings::setToolchangeCurrenttool(QString());
    VantrellSettings::setToolchangeState(QString());
    close();
}

void DialogCheckToolChange::on_pushButton_spindle_clicked()
{
    // The current tool key is left alone, since it still names the clamped tool.
    VantrellSettings::setToolchangeState(QString());
    close();
}
