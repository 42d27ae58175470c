/*
 * Collects a cutter field by field while the user types and turns it into a tile on acceptance.
 * Each edit slot stores its value in cutter_ and, except for the tool number, keeps that field's
 * bit in filled_. The type decides which rows show and which bits on_buttonBox_accepted demands.
 * Neither member is reset after a tile is made.
 */
#include "sketchvane/cam/DialogDMNewCutter.h"

#include "sketchvane/base/StringToDouble.h"
#include "sketchvane/cam/DMFraeserAsButton.h"

#include "ui_DialogDMNewCutter.h"

namespace {

// The cut width is a step-over in percent of the diameter.
constexpr double SmallestCutWidth = 1.0;
constexpr double LargestCutWidth = 50.0;

} // namespace

DialogDMNewCutter::DialogDMNewCutter(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DialogDMNewCutter>())
{
    ui->setupUi(this);
    // Read directly, because keeping the preselected entry causes no index change. The index
    // itself is the type, so the entries must stand in the order of DMFraeser's type values.
    cutter_.type = ui->comboBox->currentIndex();
    filled_ |= TypeFilled;
    showRowsOf(cutter_.type);
}

DialogDMNewCutter::~DialogDMNewCutter() = default;

void DialogDMNewCutter::setRowVisible(bool visible, QHBoxLayout* row)
{
    for (int i = 0; i < row->count(); ++i) {
        // Spacers and nested layouts have no widget and are passed over.
        if (QWidget* widget = row->itemAt(i)->widget())
            widget->setVisible(visible);
    }
}

void DialogDMNewCutter::showRowsOf(int type)
{
    setRowVisible(type == DMFraeser::VBit || type == DMFraeser::Other, ui->horizontalLayout_6);
    setRowVisible(type != DMFraeser::Drill, ui->horizontalLayout);
}

bool DialogDMNewCutter::numberEdited(const QString& text, double& field, int bit)
{
    double value = 0.0;
    if (!stringToDouble(text, value)) {
        filled_ &= ~bit;
        return false;
    }
    filled_ |= bit;
    field = value;
    return true;
}

void DialogDMNewCutter::on_comboBox_currentIndexChanged(int index)
{
    cutter_.type = index;
    filled_ |= TypeFilled;
    // The bits of a row that gets hidden stay.
    showRowsOf(index);
}

void DialogDMNewCutter::on_lineEdit_diameter_textEdited(const QString& text)
{
    numberEdited(text, cutter_.diameter, DiameterFilled);
}

void DialogDMNewCutter::on_lineEdit_cut_width_textEdited(const QString& text)
{
    if (!numberEdited(text, cutter_.cut_width, CutWidthFilled))
        return;
    double& width = cutter_.cut_width;
    if (width > 0.0 && width <= LargestCutWidth)
        return;
    // 75 becomes 50, and 0 or -5 becomes 1, already while typing; 0.5 stands as typed. setText
    // doesn't emit textEdited, so the correction doesn't call this slot again.
    width = width <= 0.0 ? SmallestCutWidth : LargestCutWidth;
    ui->lineEdit_cut_width->setText(QString::number(width, 'g', 6));
}

void DialogDMNewCutter::on_lineEdit_angle_textEdited(const QString& text)
{
    numberEdited(text, cutter_.angle, AngleFilled);
}

void DialogDMNewCutter::on_lineEdit_feed_textEdited(const QString& text)
{
    numberEdited(text, cutter_.feedrate, FeedFilled);
}

void DialogDMNewCutter::on_lineEdit_depth_textEdited(const QString& text)
{
    numberEdited(text, cutter_.depth, DepthFilled);
}

void DialogDMNewCutter::on_lineEdit_s_speed_textEdited(const QString& text)
{
    numberEdited(text, cutter_.speed, SpeedFilled);
}

void DialogDMNewCutter::on_lineEdit_material_textEdited(const QString& text)
{
    // Blanks count as a material; an empty field keeps the last one but is no entry.
    if (text.isEmpty()) {
        filled_ &= ~MaterialFilled;
        return;
    }
    filled_ |= MaterialFilled;
    cutter_.material = text;
}

void DialogDMNewCutter::on_lineEdit_textEdited(const QString& text)
{
    bool isNumber = false;
    cutter_.tool_nr = text.toInt(&isNumber);
    // An empty field lands here too and shows 0. The tool number has no bit in filled_, so it
    // never holds up a new cutter.
    if (!isNumber) {
        cutter_.tool_nr = 0;
        ui->lineEdit->setText(QStringLiteral("0"));
    }
}

void DialogDMNewCutter::on_buttonBox_accepted()
{
    // A drill needs 0x70d. If a cut width was entered before the type was changed to drill, its
    // bit 0x800 makes filled_ 0xf0d and no tile is made.
    int required = required_other_;
    if (cutter_.type == DMFraeser::EndMill)
        required = required_fraeser_;
    else if (cutter_.type == DMFraeser::Drill)
        required = required_bohrer_;
    // Exactly: a bit of a field that the type hides counts against the entry too.
    if (filled_ != required)
        return;
    auto* tile = new DMFraeserAsButton;
    tile->setCutter(cutter_);
    Q_EMIT newCutter(tile);
}
