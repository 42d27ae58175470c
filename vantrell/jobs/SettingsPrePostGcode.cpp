/*
 * Shows the stored pre and post G-code in two editors and writes each back as plain text whenever
 * it changes.
 */
#include "vantrell/jobs/SettingsPrePostGcode.h"

#include "ui_SettingsPrePostGcode.h"
#include "vantrell/app/VantrellSettings.h"

SettingsPrePostGcode::SettingsPrePostGcode(QWidget* parent) : QWidget(parent), ui(new Ui::SettingsPrePostGcode)
{
    // Connects the on_..._textChanged slots by name, so those names must match the editors' object
    // names.
    ui->setupUi(this);
    // Filling the editors counts as a change: both keys exist afterwards.
    ui->textBrowser_pre_gcode->setPlainText(VantrellSettings::preGcode());
    ui->textBrowser_post_gcode->setPlainText(VantrellSettings::postGcode());
}

SettingsPrePostGcode::~SettingsPrePostGcode()
{
    // The generated ui object has no QObject parent that would delete it.
    delete ui;
}

void SettingsPrePostGcode::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void SettingsPrePostGcode::on_textBrowser_pre_gcode_textChanged()
{
    VantrellSettings::setPreGcode(ui->textBrowser_pre_gcode->toPlainText());
}

void SettingsPrePostGcode::on_textBrowser_post_gcode_textChanged()
{
    VantrellSettings::setPostGcode(ui->textBrowser_post_gcode->toPlainText());
}
