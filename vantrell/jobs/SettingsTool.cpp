/*
 * Edits one entry of the tool library and saves it while it is edited. The member nr is the key
 * under which the note and both G-code texts are stored, so it is set before the form is filled. A
 * finished number edit moves the whole entry to a new key and reports the old and the new number
 * by signals, which the settings page uses to keep its start-tool list in step.
 */
#include "vantrell/jobs/SettingsTool.h"

#include "ui_SettingsTool.h"
#include "vantrell/app/VantrellSettings.h"

#include <QIntValidator>
#include <QLocale>

namespace {

const QString NewTool = QStringLiteral("new");

// Tool numbers are the integers from 0 to the largest signed 32-bit value, digits only.
QValidator* toolNumberValidator(QObject* parent)
{
    auto* validator = new QIntValidator(0, 2147483647, parent);
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(c);
    return validator;
}

} // namespace

SettingsTool::SettingsTool(QWidget* parent) : SettingsTool(NewTool, false, parent) {}

SettingsTool::SettingsTool(const QString& nr, QWidget* parent) : SettingsTool(nr, true, parent) {}

SettingsTool::SettingsTool(const QString& nr, bool existing, QWidget* parent)
    : QWidget(parent), ui(new Ui::SettingsTool), nr(nr)
{
    ui->setupUi(this);
    if (existing) {
        ui->lineEdit_tool->setText(nr);
        // The editors' slots are connected: filling them writes the same texts back.
        ui->textBrowser_gcode->setPlainText(VantrellSettings::toolGcode(nr));
        ui->textBrowser_gcode_store->setPlainText(VantrellSettings::toolGcodeStore(nr));
        ui->lineEdit_notiz->setText(VantrellSettings::toolNotiz(nr));
        ui->widget_gcode->hide();
    } else {
        const QString note = QStringLiteral("____New Tool____");
        ui->lineEdit_notiz->setText(note);
        VantrellSettings::writeTool(nr, note, QString(), QString());
    }
    // setText is not held back by a validator, so the "tool vorhanden" notice can still be shown,
    // while editingFinished fires only for a complete number.
    ui->lineEdit_tool->setValidator(toolNumberValidator(this));
}

SettingsTool::~SettingsTool()
{
    delete ui;
}

void SettingsTool::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

// Typing 5 into row 3 while 5 is free drops entry 3, reports 3 as given up and 5 as taken, and
// writes the row's texts under 5. The old number must be reported before nr is overwritten. An
// unchanged number already has its keys and equals nr, so nothing happens.
void SettingsTool::on_lineEdit_tool_editingFinished()
{
    const QString number = ui->lineEdit_tool->text();
    if (!VantrellSettings::toolHasKeys(number)) {
        VantrellSettings::removeTool(nr);
        Q_EMIT removeToolNr(nr);
        nr = number;
        Q_EMIT newToolNr(number);
        VantrellSettings::writeTool(number, ui->lineEdit_notiz->text(), ui->textBrowser_gcode->toPlainText(),
                                    ui->textBrowser_gcode_store->toPlainText());
    } else if (number != nr) {
        ui->lineEdit_tool->setText(tr("tool vorhanden"));
    }
}

void SettingsTool::on_lineEdit_notiz_editingFinished()
{
    VantrellSettings::setToolNotiz(nr, ui->lineEdit_notiz->text());
}

void SettingsTool::on_textBrowser_gcode_textChanged()
{
    VantrellSettings::setToolGcode(nr, ui->textBrowser_gcode->toPlainText());
}

void SettingsTool::on_textBrowser_gcode_store_textChanged()
{
    VantrellSettings::setToolGcodeStore(nr, ui->textBrowser_gcode_store->toPlainText());
}

void SettingsTool::on_pushButton_gcode_clicked()
{
    ui->widget_gcode->setVisible(ui->widget_gcode->isHidden());
}

void SettingsTool::on_pushButton_delete_clicked()
{
    VantrellSettings::removeTool(nr);
    // The page answers by taking this row out and scheduling its deletion, so the signal comes
    // last.
    Q_EMIT deleteTool(this, nr);
}
