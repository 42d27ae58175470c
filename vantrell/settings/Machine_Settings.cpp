#include "vantrell/settings/Machine_Settings.h"

#include "ui_Machine_Settings.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/settings/MachineCommand.h"
#include "vantrell/settings/MachineDriverSettings.h"
#include "vantrell/settings/MaschineDriverSettingTMC2590.h"
#include "vantrell/settings/SettingsLog.h"

#include <QResizeEvent>

#include <cmath>

// The form's pictures live in a resource file compiled into this static library, registered only
// when asked. Q_INIT_RESOURCE must be used outside any namespace.
static void registerMachineSettingsPictures()
{
    Q_INIT_RESOURCE(machinesettings);
}

namespace {

// The driver tab widget: Info, the three pages for boards before firmware version 3, the three
// TMC2590 pages. Once the board's kind is known, three of them go.
constexpr int FirstOlderDriverTab = 1;
constexpr int FirstTmc2590Tab = 4;
constexpr int DriverTabsPerKind = 3;
constexpr int AllDriverTabs = 7;
// The first firmware version of the kit board with TMC2590 drivers.
constexpr uint FirstTmc2590Version = 3;
// Every text for the kit board goes out this many times in a row.
constexpr int KitBoardRepeats = 3;

const char* const driverNames[] = {"Driver1", "Driver2", "Driver3"};
// FluidNC's configuration sections of the three drivers and the axis letters of their diagnostics.
const char* const fluidNCDriverPaths[] = {"$axes/x/motor0/tmc_2590", "$axes/y/motor0/tmc_2590",
                                          "$axes/z/motor0/tmc_2590"};
const char* const axisLetters[] = {"X", "Y", "Z"};

// The settings the controller reports that the page acts on besides showing them.
constexpr int StatusReportSetting = 10;
constexpr int ReportInchesSetting = 13;
constexpr int FirstMaxTravelSetting = 130;
constexpr int LastMaxTravelSetting = 132;
// $10 with this value: the controller sends no status report the program can use.
constexpr int UnusableStatusReport = 2;
// Worktable sizes whose absolute value is this or less are taken for typing mistakes.
constexpr double SmallestTableSize = 5;

bool isMaxTravel(int number)
{
    return number >= FirstMaxTravelSetting && number <= LastMaxTravelSetting;
}

// How the firmware stores a setting: masks and whole microseconds or milliseconds as the integer
// part of the value, switches as on (any integer part but 0) or off, the rest as a
// single-precision float.
enum class StoredAs { Whole, Switch, Float };

StoredAs storedAs(int number)
{
    switch (number) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 10:
    case 23:
    case 26:
        return StoredAs::Whole;
    case 4:
    case 5:
    case 6:
    case 13:
    case 20:
    case 21:
    case 22:
    case 32:
        return StoredAs::Switch;
    default:
        return StoredAs::Float;
    }
}

// Whether the firmware keeps the same value for $number whether it is given a or b.
bool sameStoredValue(int number, double a, double b)
{
    switch (storedAs(number)) {
    case StoredAs::Whole:
        return std::trunc(a) == std::trunc(b);
    case StoredAs::Switch:
        return (std::trunc(a) != 0) == (std::trunc(b) != 0);
    case StoredAs::Float:
        break;
    }
    return float(a) == float(b);
}

// The edit's text as a number; 0 when it is empty, no number or not finite.
double editNumber(const QLineEdit* edit)
{
    bool ok = false;
    const double value = edit->text().toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Setting a style sheet polishes the widget and everything inside it again, however little
// changed: a resize that keeps the sizes in the sheets keeps the sheets.
void renewStyleSheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// The configuration paths of a FluidNC board that stand for GRBL settings.
QString fluidNCPath(int number)
{
    static const QHash<int, QString> paths = {
        {110, QStringLiteral("axes/x/max_rate_mm_per_min")},
        {111, QStringLiteral("axes/y/max_rate_mm_per_min")},
        {112, QStringLiteral("axes/z/max_rate_mm_per_min")},
        {120, QStringLiteral("axes/x/acceleration_mm_per_sec2")},
        {121, QStringLiteral("axes/y/acceleration_mm_per_sec2")},
        {122, QStringLiteral("axes/z/acceleration_mm_per_sec2")},
        {130, QStringLiteral("axes/x/max_travel_mm")},
        {131, QStringLiteral("axes/y/max_travel_mm")},
        {132, QStringLiteral("axes/z/max_travel_mm")},
    };
    return paths.value(number);
}

} // namespace

Machine_Settings::Machine_Settings(QWidget* parent) : QWidget(parent), ui(new Ui::Machine_Settings)
{
    static const bool pictures = (registerMachineSettingsPictures(), true);
    Q_UNUSED(pictures)
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Machine_Settings"));
    ui->setupUi(this);
    // The hub hands the sender on (setSerial_port) and connects tableChanged before the load
    // below emits it.
    Maschine::instance()->setMachine_settings(this);
    olderDrivers = {ui->DriverX, ui->DriverY, ui->DriverZ};
    tmc2590Drivers = {ui->DriverTMC2560_X, ui->DriverTMC2560_Y, ui->DriverTMC2560_Z};
    for (int axis = 0; axis < AxisCount; ++axis) {
        olderDrivers[axis]->setDriverName(QLatin1String(driverNames[axis]));
        tmc2590Drivers[axis]->setDriverName(QLatin1String(driverNames[axis]));
        connect(olderDrivers[axis], &MachineDriverSettings::writeMessage, this, &Machine_Settings::writeMessage);
        connect(tmc2590Drivers[axis], &MaschineDriverSettingTMC2590::writeMessage, this, &Machine_Settings::writeMessage);
    }
    findSettingRows();
    loadWorktable();
    ui->AdvancedSettings->hide();
    ui->AdvancedSettings->setEnabled(false);
}

Machine_Settings::~Machine_Settings()
{
    // A focused edit finishes its editing when the widgets go, after this page is gone.
    for (QLineEdit* edit : settingEdits)
        if (edit)
            edit->disconnect(this);
    delete ui;
}

void Machine_Settings::setSerial_port(GRBL::GrblSender* sender)
{
    qCDebug(lcSettings) << "Machine_Settings::setSerial_port";
    if (!sender || sender == this->sender)
        return;
    GRBL::Status* status = sender->getStatus();
    connect(status, &GRBL::Status::emitSetting, this, &Machine_Settings::getGRBLSetting);
    connect(status, &GRBL::Status::emitVantrell, this, &Machine_Settings::getUsbVantrellMessage);
    connect(status, &GRBL::Status::emitFluidNC, this, &Machine_Settings::fluidNcDetected);
    connect(status, &GRBL::Status::emitStatus, this, &Machine_Settings::statusReport);
    ui->widget_8->setSerial_port(sender);
    this->sender = sender;
    qCDebug(lcSettings) << "Machine_Settings::setSerial_port";
}

float Machine_Settings::getSettingValue(int number) const
{
    if (fluidNC) {
        bool ok = false;
        const float value = getFluidNCSettingValue(number).trimmed().toFloat(&ok);
        return ok ? value : 0;
    }
    if (number < 0 || number >= SettingSlots || !settingEdits[number]) {
        qCDebug(lcSettings) << "Cant find " << number;
        return 0;
    }
    const QLineEdit* edit = settingEdits[number];
    qCDebug(lcSettings) << "Machine_Settings::getSettingValue" << number << edit->text();
    return float(editNumber(edit));
}

QString Machine_Settings::getFluidNCSettingValue(int number) const
{
    const QString path = fluidNCPath(number);
    return path.isEmpty() ? QString() : ui->widget_8->getValueForSetting(path);
}

void Machine_Settings::findSettingRows()
{
    settingEdits.assign(SettingSlots, nullptr);
    statusLabels.assign(SettingSlots, nullptr);
    refusals.assign(SettingSlots, Refusal::None);
    heldValues.assign(SettingSlots, std::nullopt);
    typedInto.assign(SettingSlots, false);
    // Only the GRBL tab: the driver pages have radio buttons named "s_N" of their own.
    for (int number = 0; number < SettingSlots - 1; ++number) {
        auto* edit = ui->tab_2->findChild<QLineEdit*>(QStringLiteral("v_%1").arg(number));
        if (!edit)
            continue;
        settingEdits[number] = edit;
        statusLabels[number] = ui->tab_2->findChild<QLabel*>(QStringLiteral("s_%1").arg(number));
        connect(edit, &QLineEdit::textEdited, this, &Machine_Settings::lineEditChanged);
        // Every write is an EEPROM write of the controller: only a finished value goes out.
        connect(edit, &QLineEdit::editingFinished, this, &Machine_Settings::settingEditingFinished);
    }
}

void Machine_Settings::getGRBLSetting(int number, double value)
{
    // The link passes on every number it reads; the page knows 0 to 150.
    if (number < 0 || number >= SettingSlots)
        return;
    if (QLineEdit* edit = settingEdits[number]) {
        heldValues[number] = value;
        edit->setText(QString::number(value, 'g', 6));
    }
    const int truncated = int(value);
    if (number == ReportInchesSetting && truncated != 0) {
        InfoDialog::instance()->showInfo(
            tr("GRBL is currently set to report inches!\n\nPlease change your Vantrell settings back to standard in the "
               "settings tab. Alternatively set $13=0 (current value 1)!"));
    } else if (number == StatusReportSetting && truncated == UnusableStatusReport) {
        InfoDialog::instance()->showInfo(
            tr("GRBL is currently not sending status reports!\n\nPlease change your Vantrell settings back to standard "
               "in the settings tab. Alternatively set  $10=1 to work (current value %1)")
                .arg(truncated));
    } else if (isMaxTravel(number)) {
        updateMaschineScript();
    }
}

void Machine_Settings::updateMaschineScript()
{
    QStringList travel;
    for (int number = FirstMaxTravelSetting; number <= LastMaxTravelSetting; ++number)
        travel << QString::number(editNumber(settingEdits[number]), 'g', 6);
    // Only numbers written by the page reach the script engine, never the edits' texts.
    Maschine::instance()->interpreter.runScript(
        QStringLiteral(" var maschine = {x:%1,y:%2,z:%3};").arg(travel.at(0), travel.at(1), travel.at(2)));
}

void Machine_Settings::lineEditChanged(QString text)
{
    Q_UNUSED(text)
    const auto* edit = qobject_cast<const QLineEdit*>(QObject::sender());
    if (!edit)
        return;
    const int number = edit->objectName().mid(2).toInt();
    typedInto[number] = true;
    showRefusal(number, Refusal::None);
    if (isMaxTravel(number))
        updateMaschineScript();
}

void Machine_Settings::settingEditingFinished()
{
    const auto* edit = qobject_cast<const QLineEdit*>(QObject::sender());
    if (!edit)
        return;
    const int number = edit->objectName().mid(2).toInt();
    // Enter and then leaving the edit both finish it: the second finds nothing typed.
    const bool typed = typedInto[number];
    typedInto[number] = false;
    if (!typed)
        return;
    if (!changesHeldValue(number, edit->text())) {
        // The value the controller holds, however written ("300.0" for 300): a write still
        // waiting is not needed either.
        pendingWrite.remove(number);
        return;
    }
    pendingWrite.insert(number, edit->text());
    sendMessages();
}

void Machine_Settings::sendMessages()
{
    // One settings write at a time: the controller writes its EEPROM with interrupts off and may
    // lose what arrives meanwhile. A held write goes when the previous one is answered.
    while (!writeInFlight && !pendingWrite.isEmpty()) {
        const int number = pendingWrite.firstKey();
        const QString value = pendingWrite.take(number).trimmed();
        // Anything but a plain number draws an error, and the link answers errors with a soft
        // reset; '?', '!' and '~' would even act at once as real-time commands.
        if (!MachineCommand::isPlainDecimal(value))
            showRefusal(number, Refusal::NotPlainDecimal);
        else if (sender && !machineTakesSettings())
            showRefusal(number, Refusal::MachineBusy);
        else if (sender)
            writeSetting(number, value);
    }
}

void Machine_Settings::writeSetting(int number, const QString& value)
{
    GRBL::Message::GrblMessagePtr line = GcodeState::lineMessage(QStringLiteral("$%1=%2").arg(number).arg(value));
    GRBL::Message::GrblMessage* sent = line.data();
    writeInFlight = sent;
    const auto answered = [this, sent] {
        // Only the end of the write in flight lets the next one go.
        if (writeInFlight && writeInFlight.data() != sent)
            return;
        writeInFlight.clear();
        sendMessages();
    };
    connect(sent, &GRBL::Message::GrblMessage::msgFinished, this, [this, sent, number, value, answered] {
        if (sent->getError() == 0)
            heldValues[number] = value.toDouble();
        answered();
    });
    // A line the link dropped (not ready, or flushed by a reset) never completes.
    connect(sent, &QObject::destroyed, this, answered);
    sender->writeMessage(line);
}

bool Machine_Settings::changesHeldValue(int number, const QString& typed) const
{
    const QString value = typed.trimmed();
    // A text that is no plain number goes on to be refused with its reason.
    if (!MachineCommand::isPlainDecimal(value) || !heldValues[number])
        return true;
    return !sameStoredValue(number, value.toDouble(), *heldValues[number]);
}

bool Machine_Settings::machineTakesSettings() const
{
    const bool quiet = machineState == ResponseStatus::Idle || machineState == ResponseStatus::Alarm
                       || machineState == ResponseStatus::Unknown;
    return quiet && !sender->holdsLinesBesidesJogs();
}

void Machine_Settings::statusReport(ResponseStatus status)
{
    machineState = status.state;
}

void Machine_Settings::showRefusal(int number, Refusal refusal)
{
    refusals[number] = refusal;
    showRefusalText(number);
}

void Machine_Settings::showRefusalText(int number)
{
    QLabel* label = statusLabels[number];
    if (!label)
        return;
    switch (refusals[number]) {
    case Refusal::None:
        label->clear();
        break;
    case Refusal::NotPlainDecimal:
        label->setText(tr("Not sent: enter a number without sign, such as 1500 or 0.01."));
        break;
    case Refusal::MachineBusy:
        label->setText(tr("Not sent: the machine is busy. Change settings while it is idle."));
        break;
    }
}

void Machine_Settings::loadWorktable()
{
    WorktableRow::Values values;
    const WorktableRow::Loaded loaded = WorktableRow::load(&values);
    if (loaded == WorktableRow::Loaded::Failed)
        return;
    if (loaded == WorktableRow::Loaded::Row) {
        const std::array<QLineEdit*, WorktableRow::ColumnCount> edits{ui->table_x, ui->table_y, ui->grid_x, ui->grid_y};
        for (int column = 0; column < WorktableRow::ColumnCount; ++column)
            edits[column]->setText(QString::number(values[column], 'g', 6));
    }
    emitTable();
}

void Machine_Settings::worktableEdited(WorktableRow::Column column, const QString& text)
{
    bool ok = false;
    const double value = text.toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return;
    const bool table = column == WorktableRow::TableX || column == WorktableRow::TableY;
    // Negative sizes pass: the 3D view reads the sign as the direction of the table.
    if (table ? std::abs(value) <= SmallestTableSize : value <= 0)
        return;
    WorktableRow::store(column, value);
    emitTable();
}

void Machine_Settings::emitTable()
{
    Q_EMIT tableChanged(float(editNumber(ui->table_x)), float(editNumber(ui->table_y)), float(editNumber(ui->grid_x)),
                        float(editNumber(ui->grid_y)));
}

void Machine_Settings::on_table_x_textEdited(const QString& text)
{
    worktableEdited(WorktableRow::TableX, text);
}

void Machine_Settings::on_table_y_textEdited(const QString& text)
{
    worktableEdited(WorktableRow::TableY, text);
}

void Machine_Settings::on_grid_x_textEdited(const QString& text)
{
    worktableEdited(WorktableRow::GridX, text);
}

void Machine_Settings::on_grid_y_textEdited(const QString& text)
{
    worktableEdited(WorktableRow::GridY, text);
}

void Machine_Settings::getUsbVantrellMessage(QString line)
{
    if (fluidNC)
        return;
    qCDebug(lcSettings) << "Machine_Settings::getUsbVantrellMessage" << line;
    // The first reply kind the line contains decides; the payload is the line without that prefix
    // and without every ")".
    const auto payload = [&line](const QString& prefix) {
        return QString(line).remove(prefix).remove(QLatin1Char(')'));
    };
    const QString version = QStringLiteral("(VRX:Version|");
    if (line.contains(version)) {
        versionReply(payload(version));
        return;
    }
    // Both kinds of driver page get every driver reply; neither tells its own from the other's.
    // Read-backs ("(VRX:Driver1G|") are tested before statuses ("(VRX:Driver1|").
    for (const bool readBack : {true, false}) {
        for (int axis = 0; axis < AxisCount; ++axis) {
            const QString prefix = QStringLiteral("(VRX:%1%2|")
                                       .arg(QLatin1String(driverNames[axis]), readBack ? QStringLiteral("G") : QString());
            if (!line.contains(prefix))
                continue;
            if (readBack) {
                olderDrivers[axis]->setConfig(payload(prefix));
                tmc2590Drivers[axis]->setRegisters(payload(prefix));
            } else {
                olderDrivers[axis]->setFault(payload(prefix));
                tmc2590Drivers[axis]->setStatus(payload(prefix));
            }
            return;
        }
    }
    // The board's identity ("(VRX:UIDG|") and power-supply ("(VRX:P|") replies change nothing.
}

void Machine_Settings::versionReply(const QString& version)
{
    ui->label_FirmwareVersion->setText(version);
    const bool first = firmwareVersion.isEmpty();
    firmwareVersion = version;
    if (!first || !driverKindOpen())
        return;
    // "3.1", a text with a letter or an empty version count as 0.
    bool ok = false;
    const uint number = version.toUInt(&ok, 10);
    removeDriverTabs(ok && number >= FirstTmc2590Version ? FirstOlderDriverTab : FirstTmc2590Tab);
}

void Machine_Settings::fluidNcDetected()
{
    fluidNC = true;
    // FluidNC boards carry TMC2590 drivers and answer no power-supply check.
    if (driverKindOpen()) {
        ui->widget_7->hide();
        removeDriverTabs(FirstOlderDriverTab);
    }
}

bool Machine_Settings::driverKindOpen() const
{
    return ui->DriverTab->count() == AllDriverTabs;
}

void Machine_Settings::removeDriverTabs(int first)
{
    for (int i = 0; i < DriverTabsPerKind; ++i) {
        QWidget* driver = ui->DriverTab->widget(first);
        ui->DriverTab->removeTab(first);
        // The page stays (it still takes its axis's replies), hidden, outside the tab widget whose
        // style sheet every resize renews for each widget inside it.
        driver->setParent(this);
        driver->hide();
    }
}

void Machine_Settings::sendLine(const QString& text)
{
    if (!sender)
        return;
    GRBL::Message::GrblMessagePtr line = GcodeState::lineMessage(text);
    sender->writeMessage(line);
}

void Machine_Settings::writeMessage(QString message)
{
    for (int i = 0; i < KitBoardRepeats; ++i)
        sendLine(message);
}

void Machine_Settings::on_checkBox_AdvancedSettings_stateChanged(int state)
{
    ui->AdvancedSettings->setEnabled(state != 0);
    ui->AdvancedSettings->setVisible(state != 0);
    // Every change of the box, on and off, reads the drivers again.
    if (fluidNC) {
        for (int axis = 0; axis < AxisCount; ++axis)
            tmc2590Drivers[axis]->initFluidNC(QLatin1String(fluidNCDriverPaths[axis]), QLatin1String(axisLetters[axis]));
        return;
    }
    writeMessage(QStringLiteral("(VRX:Version)\n"));
    for (const char* driver : driverNames)
        writeMessage(QStringLiteral("(VRX:%1G)\n").arg(QLatin1String(driver)));
}

void Machine_Settings::on_pushButton_check_powersupply_clicked()
{
    sendLine(QStringLiteral("(VRX:P|00000)"));
}

void Machine_Settings::on_pushButton_ResetVantrellKITStandard_clicked()
{
    // The one dialog, shown again rather than a second one.
    resetDialog.show();
    resetDialog.raise();
    resetDialog.activateWindow();
}

void Machine_Settings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        for (int number = 0; number < SettingSlots; ++number)
            showRefusalText(number);
    }
    QWidget::changeEvent(event);
}

void Machine_Settings::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = event->size().height();
    const int w = event->size().width();
    renewStyleSheet(ui->tabWidget,
        QStringLiteral("QLabel { color: rgb(93, 93, 93); text-decoration: none; padding: 0px; font-size: %1px;"
                       " font-weight: 400; border: none; }"
                       " QTextBrowser { color: rgb(93, 93, 93); font-size: %1px; font-weight: 400;"
                       " border: 1px solid rgb(117, 117, 117); }")
            .arg(h / 40));
    const QString fieldSheet =
        QStringLiteral("QWidget { color: rgb(36, 36, 36); font-size: %1px; font-weight: 800;"
                       " border: 3px solid rgb(117, 117, 117); border-radius: %1px; padding-left: 20px; }"
                       " QWidget:hover { color: rgb(117, 117, 117); font-size: %1px; font-weight: 800;"
                       " border: 3px solid #0277bd; border-radius: %1px; }")
            .arg(h / 40);
    for (QWidget* field : {ui->widget, ui->widget_2, ui->widget_3, ui->widget_4}) {
        renewStyleSheet(field, fieldSheet);
        field->setFixedSize(w / 5, h / 20);
    }
    ui->Table_Image->setFixedSize(w / 3, w / 3);
    renewStyleSheet(ui->pushButton_ResetVantrellKITStandard,
        QStringLiteral("QPushButton { text-align: left; color: rgb(36, 36, 36); font-size: %1px; font-weight: 800;"
                       " border: 2px solid rgb(117, 117, 117); border-radius: %1px; padding-left: 20px; }"
                       " QPushButton:hover { color: rgb(117, 117, 117); font-size: %1px; font-weight: 800;"
                       " border: 2px solid #0277bd; border-radius: %1px; }")
            .arg(h / 32));
    ui->pushButton_ResetVantrellKITStandard->setFixedHeight(h / 16);
    ui->widget_pre_post_gcode->setFixedHeight(h / 2);
}
