#include "vantrell/settings/Machine_Settings.h"

#include "ui_Machine_Settings.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/settings/MachineDriverSettings.h"
#include "vantrell/settings/MaschineDriverSettingTMC2590.h"
#include "vantrell/settings/SettingsLog.h"

#include <QResizeEvent>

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
    Maschine::instance()->setMachine_settings(this);
    olderDrivers = {ui->DriverX, ui->DriverY, ui->DriverZ};
    tmc2590Drivers = {ui->DriverTMC2560_X, ui->DriverTMC2560_Y, ui->DriverTMC2560_Z};
    for (int axis = 0; axis < AxisCount; ++axis) {
        olderDrivers[axis]->setDriverName(QLatin1String(driverNames[axis]));
        tmc2590Drivers[axis]->setDriverName(QLatin1String(driverNames[axis]));
        connect(olderDrivers[axis], &MachineDriverSettings::writeMessage, this, &Machine_Settings::writeMessage);
        connect(tmc2590Drivers[axis], &MaschineDriverSettingTMC2590::writeMessage, this, &Machine_Settings::writeMessage);
    }
    ui->AdvancedSettings->hide();
    ui->AdvancedSettings->setEnabled(false);
}

Machine_Settings::~Machine_Settings()
{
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
    const auto it = settingValues.constFind(number);
    if (it == settingValues.constEnd()) {
        qCDebug(lcSettings) << "Cant find " << number;
        return 0;
    }
    return float(*it);
}

QString Machine_Settings::getFluidNCSettingValue(int number) const
{
    const QString path = fluidNCPath(number);
    return path.isEmpty() ? QString() : ui->widget_8->getValueForSetting(path);
}

void Machine_Settings::getGRBLSetting(int number, double value)
{
    settingValues.insert(number, value);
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
    for (int i = 0; i < DriverTabsPerKind; ++i)
        ui->DriverTab->removeTab(first);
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
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void Machine_Settings::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = event->size().height();
    ui->tabWidget->setStyleSheet(
        QStringLiteral("QLabel { color: rgb(93, 93, 93); text-decoration: none; padding: 0px; font-size: %1px;"
                       " font-weight: 400; border: none; }"
                       " QTextBrowser { color: rgb(93, 93, 93); font-size: %1px; font-weight: 400;"
                       " border: 1px solid rgb(117, 117, 117); }")
            .arg(h / 40));
    ui->pushButton_ResetVantrellKITStandard->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; color: rgb(36, 36, 36); font-size: %1px; font-weight: 800;"
                       " border: 2px solid rgb(117, 117, 117); border-radius: %1px; padding-left: 20px; }"
                       " QPushButton:hover { color: rgb(117, 117, 117); font-size: %1px; font-weight: 800;"
                       " border: 2px solid #0277bd; border-radius: %1px; }")
            .arg(h / 32));
    ui->pushButton_ResetVantrellKITStandard->setFixedHeight(h / 16);
    ui->widget_pre_post_gcode->setFixedHeight(h / 2);
}
