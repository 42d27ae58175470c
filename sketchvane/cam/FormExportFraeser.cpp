/*
 * Shows a cutter's values as they stand at construction and writes an edited tool number straight
 * into the caller's record, which must outlive any editing here.
 */
#include "sketchvane/cam/FormExportFraeser.h"

#include "sketchvane/cam/DMFraeser.h"

#include "ui_FormExportFraeser.h"

FormExportFraeser::FormExportFraeser(DMFraeser* shown, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormExportFraeser>()), cutter_(shown)
{
    ui->setupUi(this);
    if (!shown)
        return;
    ui->label_type->setText(DMFraeser::typeName(shown->type));
    ui->label_diameter->setText(QString::number(shown->diameter, 'g', 6));
    ui->label_vorschub->setText(QString::number(shown->feedrate, 'g', 6));
    ui->label_zustellung->setText(QString::number(shown->depth, 'g', 6));
    ui->lineEdit_tool_nr->setText(QString::number(shown->tool_nr));
}

FormExportFraeser::~FormExportFraeser() = default;

// setupUi() connects this slot by its name, which must keep matching the line edit's.
void FormExportFraeser::on_lineEdit_tool_nr_editingFinished()
{
    bool ok = false;
    int number = ui->lineEdit_tool_nr->text().toInt(&ok, 10);
    // Empty text, "2.5" or a number beyond int leaves ok false; "-3" converts but is refused here,
    // while 0 is kept.
    if (!ok || number < 0) {
        number = 1;
        ui->lineEdit_tool_nr->setText(QStringLiteral("1"));
    }
    if (cutter_)
        cutter_->tool_nr = number;
}
