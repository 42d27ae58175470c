#include "sketchvane/cam/DMFraeserAsRow.h"

#include "ui_DMFraeserAsRow.h"

#include <QStyle>

namespace {

// Writes the number into its field, which never gets narrower than the number: a row squeezed
// by its tree would otherwise show 12000 as "2000".
void showRowNumber(QLineEdit* edit, double value)
{
    const QString text = QString::number(value, 'g', 6);
    edit->setText(text);
    // The field's own margins (2 px each side), its frame and the cursor.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(text) + 2 * 2 + 2 * frame + 2);
}

} // namespace

DMFraeserAsRow::DMFraeserAsRow(DMFraeser shown, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::DMFraeserAsRow>())
{
    ui->setupUi(this);
    setCutter(std::move(shown));
}

DMFraeserAsRow::~DMFraeserAsRow() = default;

void DMFraeserAsRow::setCutter(DMFraeser shown)
{
    showRowNumber(ui->edit_durchmesser, shown.diameter);
    showRowNumber(ui->edit_Vorschub, shown.feedrate);
    showRowNumber(ui->edit_Tiefe, shown.depth);
    showRowNumber(ui->edit_winkel, shown.angle);
    showRowNumber(ui->edit_rpm, shown.speed);
    cutter = std::move(shown);
}

DMFraeser DMFraeserAsRow::getCutter() const
{
    return cutter;
}

bool DMFraeserAsRow::isChecked() const
{
    return ui->checkBox->isChecked();
}

void DMFraeserAsRow::on_button_delete_clicked()
{
    Q_EMIT deleteMe(this);
}

void DMFraeserAsRow::on_checkBox_stateChanged(int state)
{
    Q_UNUSED(state)
}
