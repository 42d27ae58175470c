#include "vantrell/settings/Machine_Settings.h"

#include "ui_Machine_Settings.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/SettingsLog.h"

#include <QResizeEvent>

namespace {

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
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Machine_Settings"));
    ui->setupUi(this);
    Maschine::instance()->setMachine_settings(this);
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

void Machine_Settings::getUsbVantrellMessage(QString) {}

void Machine_Settings::fluidNcDetected()
{
    fluidNC = true;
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
