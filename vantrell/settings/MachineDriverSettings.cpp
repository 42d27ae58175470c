/*
 * Turns the radio buttons of one driver page into two register words and turns the board's replies
 * back into checked buttons. The constructor ties each button group to a payload position, a width
 * and a fallback code. Reading goes by those positions, whereas getConfig0 and getConfig1 simply
 * join the codes in a fixed order, so both have to describe the same layout. A command sends what
 * is checked at the moment of the click, and a later read-back overwrites choices not yet sent.
 * The driver name has to be set before the first command, which carries it.
 */
#include "vantrell/settings/MachineDriverSettings.h"

#include "ui_MachineDriverSettings.h"
#include "vantrell/settings/SettingsLog.h"

#include <iterator>

namespace {

// Both words travel as 16 characters; a payload holds Config0 and Config1 (or the first word and
// the status word of a fault reply) one after the other.
constexpr int ConfigWordLength = 16;
constexpr int ConfigPayloadLength = 2 * ConfigWordLength;

// Where the fields of Config1 begin in a read-back payload.
constexpr int Config1Start = ConfigWordLength;
// The end-stop sensitivity: four characters of Config1, weights 8, 4, 2, 1.
constexpr int StallPosition = Config1Start + 10;
constexpr int StallWidth = 4;

// Characters of the status word.
constexpr int FaultFlagChar = 0;
constexpr int TemperatureChar = 1; // and the one after it
constexpr int FirstIndicatorChar = 4;
constexpr int ShortFormIndicators = 4; // undervoltage, stall, open load B and A

// Reads the characters as a binary number, first character highest: "101" gives 1, then 2, then 5.
// The range is not checked here, so callers make sure that the payload reaches position + width.
int configCodeAt(const QString& payload, int position, int width)
{
    int code = 0;
    for (int i = 0; i < width; ++i)
        code = code * 2 + (payload.at(position + i) == QLatin1Char('1') ? 1 : 0);
    return code;
}

// Pads with leading zeros, so code 2 in width 3 becomes "010". A code too large for the width is
// not cut and would shift every field after it.
QString configBits(int code, int width)
{
    return QString::number(code, 2).rightJustified(width, QLatin1Char('0'));
}

} // namespace

// Each entry lists its buttons, the payload position, the width and the unset code. A group needs
// two to the power of its width buttons, such as eight for width 3, because showFieldCode uses the
// code read as an index without a check. Reordering buttons changes the codes they stand for.
MachineDriverSettings::MachineDriverSettings(QWidget* parent) : QWidget(parent), ui(new Ui::MachineDriverSettings)
{
    ui->setupUi(this);
    // Config0 (payload characters 0..15): address "00", then the fields.
    rectification = {{ui->diode, ui->synchronous}, 2, 1, 0};
    microstep = {{ui->full, ui->half, ui->quarter, ui->sixteenth}, 3, 2, 0};
    phaseCurrent = {{ui->p_25, ui->p_50, ui->p_75, ui->p_100}, 5, 2, 0};
    decayTime = {{ui->decay_ys_2, ui->decay_ys_3, ui->decay_ys_4, ui->decay_ys_6, ui->decay_ys_8, ui->decay_ys_10,
                  ui->decay_ys_14, ui->decay_ys_20},
                 7, 3, 0};
    blankTime = {{ui->blank_ys_1, ui->blank_ys_1_5, ui->blank_ys_2_5, ui->blank_ys_3_5}, 10, 2, 0};
    // Off time and PWM period share characters 12..14; the PWM mode says which one counts.
    offTime = {{ui->off_ys_20, ui->off_ys_24, ui->off_ys_28, ui->off_ys_32, ui->off_ys_36, ui->off_ys_40,
                ui->off_ys_44, ui->off_ys_48},
               12, 3, 0};
    frequency = {{ui->fre_ys_24, ui->fre_ys_32, ui->fre_ys_40, ui->fre_ys_46, ui->fre_ys_52, ui->fre_ys_56,
                  ui->fre_ys_60, ui->fre_ys_64},
                 12, 3, 0};
    pwm = {{ui->fixed_off_time, ui->fixed_frequency}, 15, 1, 1};
    // Config1 (payload characters 16..31): address "01", then the fields.
    clockSource = {{ui->internal, ui->external}, Config1Start + 2, 1, 1};
    overcurrentDelay = {{ui->o_ys_0_5, ui->o_ys_1, ui->o_ys_2, ui->o_ys_3}, Config1Start + 3, 2, 0};
    diag = {{ui->d_fault, ui->d_stall, ui->d_pwm, ui->d_temperature}, Config1Start + 14, 2, 0};

    ui->widget_advanced_power_settings->hide();
    ui->widget_advance_power_settings_button->show();
}

MachineDriverSettings::~MachineDriverSettings()
{
    delete ui;
}

void MachineDriverSettings::setDriverName(const QString& name)
{
    driverName = name;
}

// The position plays no part here; a field lands in the right place only through the order in
// which the callers join the codes.
QString MachineDriverSettings::fieldCode(const ChoiceField& field)
{
    int code = field.unsetCode;
    for (int i = 0; i < field.buttons.size(); ++i) {
        if (field.buttons.at(i)->isChecked()) {
            code = i;
            break;
        }
    }
    return configBits(code, field.width);
}

void MachineDriverSettings::showFieldCode(const ChoiceField& field, const QString& payload)
{
    // Checking a button of the group unchecks the others.
    field.buttons.at(configCodeAt(payload, field.position, field.width))->setChecked(true);
}

// A checked "s_11" gives 11 and so "1011"; with no button checked the result is "0000".
QString MachineDriverSettings::stallSensitivity() const
{
    // The buttons are found by their names "s_<n>", whatever their texts say.
    for (const QRadioButton* button : ui->stall_detect->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isChecked())
            return configBits(button->objectName().mid(2).toInt(), StallWidth);
    }
    return configBits(0, StallWidth);
}

QString MachineDriverSettings::getConfig0() const
{
    // With neither PWM mode checked the frequency group is used, which agrees with the unset code
    // 1 of the PWM field. A form with nothing checked therefore gives "0000000000000001".
    const ChoiceField& time = ui->fixed_off_time->isChecked() ? offTime : frequency;
    return QStringLiteral("00") + fieldCode(rectification) + fieldCode(microstep) + fieldCode(phaseCurrent)
           + fieldCode(decayTime) + fieldCode(blankTime) + fieldCode(time) + fieldCode(pwm);
}

QString MachineDriverSettings::getConfig1() const
{
    // The five zeros fill characters 5 to 9 of the word, so that the sensitivity starts at
    // character 10, where StallPosition expects it. With nothing checked the word is
    // "0110000000000000".
    return QStringLiteral("01") + fieldCode(clockSource) + fieldCode(overcurrentDelay) + QStringLiteral("00000")
           + stallSensitivity() + fieldCode(diag);
}

void MachineDriverSettings::setConfig(const QString& payload)
{
    qCDebug(lcSettings) << "Set Config" << payload;
    // The highest index read below is 31, so this one test covers every field.
    if (payload.size() < ConfigPayloadLength)
        return;
    // The off-time and frequency groups are both set from characters 12 to 14, so the group that
    // the PWM mode leaves unused changes too.
    for (const ChoiceField* field : {&rectification, &microstep, &phaseCurrent, &decayTime, &blankTime, &offTime,
                                     &frequency, &pwm, &clockSource, &overcurrentDelay}) {
        showFieldCode(*field, payload);
    }
    // The name is built from the code: "0101" gives 5 and selects "s_5". If there is no such
    // button, the selection stays as it was.
    const QString stallName = QStringLiteral("s_%1").arg(configCodeAt(payload, StallPosition, StallWidth));
    if (auto* button = findChild<QRadioButton*>(stallName))
        button->setChecked(true);
    showFieldCode(diag, payload);
}

void MachineDriverSettings::setIndicator(QRadioButton* indicator, QChar flag)
{
    indicator->setChecked(flag == QLatin1Char('1'));
}

void MachineDriverSettings::setFault(const QString& payload)
{
    if (payload.size() < ConfigPayloadLength)
        return;
    const QString status = payload.mid(ConfigWordLength, ConfigWordLength);
    qCDebug(lcSettings) << "Set Fault" << payload << status;
    // The address bits of the first word choose the form: "01" means short, anything else long.
    const bool shortForm = payload.at(0) == QLatin1Char('0') && payload.at(1) == QLatin1Char('1');

    setIndicator(ui->Fault_FaultFlag, status.at(FaultFlagChar));
    // The two temperature characters are read as a pair, since both set together mean shutdown and
    // not two warnings.
    const bool hot = status.at(TemperatureChar) == QLatin1Char('1');
    const bool cold = status.at(TemperatureChar + 1) == QLatin1Char('1');
    ui->temperature->setChecked(hot || cold);
    if (hot && cold)
        ui->temperature->setText(tr("Overtemperature Shutdown"));
    else if (hot)
        ui->temperature->setText(tr("Hot Warning"));
    else if (cold)
        ui->temperature->setText(tr("Cold Warning"));
    else
        ui->temperature->setText(QString());

    // Status characters 4..15 in order.
    QRadioButton* const indicators[] = {ui->undervoltage, ui->stall,   ui->OL_B,    ui->OL_A,
                                        ui->OC_BM_L,      ui->OC_BM_H, ui->OC_BP_L, ui->OC_BP_H,
                                        ui->OC_AM_L,      ui->OC_AM_H, ui->OC_AP_L, ui->OC_AP_H};
    // In the short form only characters 4 to 7 are read, and the remaining eight indicators keep
    // what they showed before.
    const int count = shortForm ? ShortFormIndicators : int(std::size(indicators));
    for (int i = 0; i < count; ++i)
        setIndicator(indicators[i], status.at(FirstIndicatorChar + i));
}

void MachineDriverSettings::sendCommand(QChar command, const QString& word)
{
    // For Driver1 a save begins "(VRX:Driver1S|", the command letter following the name without a
    // separator.
    const QString line = QStringLiteral("(VRX:") + driverName + command + QLatin1Char('|') + word + QStringLiteral(")\n");
    qCDebug(lcSettings) << line;
    Q_EMIT writeMessage(line);
}

// There is no separate fault query: the check sends the Config0 test command with the current
// choices, and the indicators change only when a reply reaches setFault. Qt connects this slot and
// those below by name in setupUi, so renaming a slot or its button breaks the link without a build
// error.
void MachineDriverSettings::on_Fault_ButtonCheck_clicked()
{
    on_Config0_ButtonTest_clicked();
}

void MachineDriverSettings::on_Config0_ButtonSave_clicked()
{
    sendCommand(QLatin1Char('S'), getConfig0());
}

void MachineDriverSettings::on_Config0_ButtonTest_clicked()
{
    sendCommand(QLatin1Char('T'), getConfig0());
}

void MachineDriverSettings::on_Config1_ButtonSave_clicked()
{
    sendCommand(QLatin1Char('S'), getConfig1());
}

void MachineDriverSettings::on_Config1_ButtonTest_clicked()
{
    sendCommand(QLatin1Char('T'), getConfig1());
}

void MachineDriverSettings::on_pushButton_hide_power_settings_clicked()
{
    ui->widget_advanced_power_settings->hide();
    ui->widget_advance_power_settings_button->show();
}

// The panel and the button that opens it are shown in turn, so both calls have to stay paired here
// and in the hide slot.
void MachineDriverSettings::on_pushButton_show_power_settings_clicked()
{
    ui->widget_advanced_power_settings->show();
    ui->widget_advance_power_settings_button->hide();
}
