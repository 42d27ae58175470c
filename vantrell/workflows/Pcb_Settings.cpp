#include "vantrell/workflows/Pcb_Settings.h"

#include "ui_Pcb_Settings.h"
#include "vantrell/Messages/Server.pb.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/workflows/WorkflowsLog.h"
#include "vantrell/workflows/WorkflowsResources.h"

#include <QEvent>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {

// The columns of maschine_settings that the page shows, each the object name of its edit. Only
// these names ever reach an SQL text.
const char* const kPcbColumns[] = {
    "pcb_size_x",
    "pcb_size_y",
    "pcb_size_z",
    "pcb_position_x",
    "pcb_position_y",
    "probe_position_x",
    "probe_position_y",
    "bridges",
    "passes",
    "engraving_bit_tip_dia",
    "engraving_bit_angle",
    "engraving_bit_feedrate",
    "engraving_bit_mill_depth",
    "outline_bit_diameter",
    "outline_bit_mill_depth",
    "outline_bit_feedrate",
    "drill_bit_feedrate",
};

// The row of maschine_settings that holds the values in use.
const QString kPcbCurrentMachine = QStringLiteral("current");

// The fixed values of every layer record: the safe height above the board in millimetres and the
// spindle speed in revolutions per minute.
const float kPcbSafeHeight = 5.0f;
const float kPcbSpindleSpeed = 12000.0f;
// The drill goes this far below the board's underside, in millimetres.
const float kPcbDrillBelowBoard = 0.5f;

const double kPcbDegreesToRadians = 0.01745329251;

bool isPcbColumn(const QString& name)
{
    for (const char* column : kPcbColumns)
        if (name == QLatin1String(column))
            return true;
    return false;
}

// Stored values carry six significant digits, as the page shows them.
double sixDigits(double value)
{
    return QString::number(value, 'g', 6).toDouble();
}

void fillCutter(Cutter* cutter, float diameter, float feedrate, float depth)
{
    cutter->set_diameter(diameter);
    cutter->set_feedrate(feedrate);
    cutter->set_spindel_speed(kPcbSpindleSpeed);
    cutter->set_schrupp_heigth(depth);
    cutter->set_schlicht_height(depth);
    qCDebug(lcWorkflows) << "PCB dia:" << cutter->diameter();
    qCDebug(lcWorkflows) << "PCB feed:" << cutter->feedrate();
}

} // namespace

Pcb_Settings::Pcb_Settings(QWidget* parent) : QWidget(parent), form(new Ui::Pcb_Settings)
{
    WorkflowsResources::init();
    form->setupUi(this);
    // Registered before the values are loaded, so that the hub's connections see the first
    // signals.
    Maschine::instance()->setPcb_Settings(this);
    loadSettings();
}

Pcb_Settings::~Pcb_Settings()
{
    delete form;
}

void Pcb_Settings::loadSettings()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textEdited, this, &Pcb_Settings::lineEditChanged);
        qCDebug(lcWorkflows) << "connect: " << edit->objectName();
    }

    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT * FROM maschine_settings WHERE machine_name = ?"));
    query.addBindValue(kPcbCurrentMachine);
    if (query.exec() && query.next()) {
        const QSqlRecord row = query.record();
        // Exactly one row "current" is the only state the page can show.
        if (!query.next()) {
            for (const char* column : kPcbColumns) {
                const double value = row.value(QLatin1String(column)).toDouble();
                findChild<QLineEdit*>(QLatin1String(column))->setText(QString::number(value, 'g', 6));
            }
        }
    }

    emitSize();
    emitPosition();
    emitProbePosition();
    updateCutWidth();
}

float Pcb_Settings::number(const QLineEdit* edit)
{
    bool ok = false;
    const float value = edit->text().toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

int Pcb_Settings::integer(const QLineEdit* edit)
{
    return edit->text().toInt(nullptr, 10);
}

void Pcb_Settings::lineEditChanged(QString text)
{
    const QString column = sender() ? sender()->objectName() : QString();
    if (!isPcbColumn(column))
        return;
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    // A failed write changes nothing the page shows: the edit keeps its text, and the getters
    // and records read the texts.
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE maschine_settings SET %1 = ? WHERE machine_name = ?").arg(column));
    query.addBindValue(sixDigits(value));
    query.addBindValue(kPcbCurrentMachine);
    query.exec();
}

void Pcb_Settings::emitPosition()
{
    Q_EMIT pcbPositionChanged(number(form->pcb_position_x), number(form->pcb_position_y), 0);
}

void Pcb_Settings::emitSize()
{
    Q_EMIT pcbSizeChanged(number(form->pcb_size_x), number(form->pcb_size_y), number(form->pcb_size_z));
}

void Pcb_Settings::emitProbePosition()
{
    Q_EMIT pcbProbePositionChanged(number(form->probe_position_x), number(form->probe_position_y),
                                   number(form->pcb_size_z));
}

void Pcb_Settings::on_pcb_position_x_textEdited(QString)
{
    emitPosition();
}

void Pcb_Settings::on_pcb_position_y_textEdited(QString)
{
    emitPosition();
}

void Pcb_Settings::on_pcb_size_x_textEdited(QString)
{
    emitSize();
    emitPosition();
}

void Pcb_Settings::on_pcb_size_y_textEdited(QString)
{
    emitSize();
    emitPosition();
}

void Pcb_Settings::on_pcb_size_z_textEdited(QString)
{
    emitSize();
    emitPosition();
    emitProbePosition();
}

void Pcb_Settings::on_probe_position_x_textEdited(QString)
{
    emitProbePosition();
}

void Pcb_Settings::on_probe_position_y_textEdited(QString)
{
    emitProbePosition();
}

// The edit is disabled: nothing types into it.
void Pcb_Settings::on_engraving_bit_cut_width_textEdited(QString) {}

void Pcb_Settings::on_engraving_bit_tip_dia_textEdited(QString)
{
    updateCutWidth();
}

void Pcb_Settings::on_engraving_bit_angle_textEdited(QString)
{
    updateCutWidth();
}

void Pcb_Settings::on_engraving_bit_mill_depth_textEdited(QString)
{
    updateCutWidth();
}

void Pcb_Settings::updateCutWidth()
{
    // A V-bit of tip width w and angle a cuts, at depth d, a groove w + 2 d tan(a / 2) wide.
    const float tip = number(form->engraving_bit_tip_dia);
    const float depth = number(form->engraving_bit_mill_depth);
    const float half = number(form->engraving_bit_angle) * 0.5f;
    const double slope = std::tan(double(half) * kPcbDegreesToRadians);
    const float width = float(double(tip) + double(depth * 2) * slope);
    form->engraving_bit_cut_width->setText(QString::number(width, 'g', 3));
}

float Pcb_Settings::getDrillBitFeedrate() const
{
    return number(form->drill_bit_feedrate);
}

float Pcb_Settings::getOutlineBitMillDepth() const
{
    return number(form->outline_bit_mill_depth);
}

float Pcb_Settings::getOutlineBitDiameter() const
{
    return number(form->outline_bit_diameter);
}

float Pcb_Settings::getOutlineBitFeedrate() const
{
    return number(form->outline_bit_feedrate);
}

float Pcb_Settings::getPcbSizeZ() const
{
    return number(form->pcb_size_z);
}

QVector3D Pcb_Settings::getProbePosition() const
{
    return QVector3D(number(form->probe_position_x), number(form->probe_position_y), 0);
}

template<typename Record>
std::unique_ptr<Record> Pcb_Settings::engravingRecord() const
{
    auto record = std::make_unique<Record>();
    const float depth = number(form->engraving_bit_mill_depth);
    record->set_compressed(QTZLIB);
    record->set_z_safe(kPcbSafeHeight);
    // The isolation paths are as far apart as the groove is wide: the width shown, three digits.
    fillCutter(record->mutable_cutter(), number(form->engraving_bit_cut_width), number(form->engraving_bit_feedrate),
               depth);
    record->set_isolate_passes(integer(form->passes));
    record->set_engrave_heigth(-std::fabs(depth));
    return record;
}

std::unique_ptr<PCB_Top_File> Pcb_Settings::getPcbTopFile() const
{
    return engravingRecord<PCB_Top_File>();
}

std::unique_ptr<PCB_Bot_File> Pcb_Settings::getPcbBotFile() const
{
    return engravingRecord<PCB_Bot_File>();
}

std::unique_ptr<PCB_Drill_File> Pcb_Settings::getPcbDrillFile() const
{
    auto record = std::make_unique<PCB_Drill_File>();
    record->set_compressed(QTZLIB);
    record->set_z_safe(kPcbSafeHeight);
    record->set_feed(number(form->drill_bit_feedrate));
    record->set_drill_heigth(number(form->pcb_size_z) + kPcbDrillBelowBoard);
    record->set_spindle_speed(kPcbSpindleSpeed);
    return record;
}

std::unique_ptr<PCB_Outline_File> Pcb_Settings::getPcbOutlineFile() const
{
    auto record = std::make_unique<PCB_Outline_File>();
    record->set_compressed(QTZLIB);
    record->set_z_safe(kPcbSafeHeight);
    record->set_bridges_num(integer(form->bridges));
    record->set_cut_heigth(number(form->pcb_size_z));
    fillCutter(record->mutable_cutter(), number(form->outline_bit_diameter), number(form->outline_bit_feedrate),
               number(form->outline_bit_mill_depth));
    return record;
}

void Pcb_Settings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
    QWidget::changeEvent(event);
}
