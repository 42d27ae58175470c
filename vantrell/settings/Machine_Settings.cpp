#include "vantrell/settings/Machine_Settings.h"

#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/SettingsLog.h"

Machine_Settings::Machine_Settings(QWidget* parent) : QWidget(parent)
{
    Maschine::instance()->setMachine_settings(this);
}

void Machine_Settings::setSerial_port(GRBL::GrblSender* sender)
{
    qCDebug(lcSettings) << "Machine_Settings::setSerial_port";
    if (!sender || sender == this->sender)
        return;
    connect(sender->getStatus(), &GRBL::Status::emitSetting, this, &Machine_Settings::getGRBLSetting);
    connect(sender->getStatus(), &GRBL::Status::emitVantrell, this, &Machine_Settings::getUsbVantrellMessage);
    this->sender = sender;
}

float Machine_Settings::getSettingValue(int number) const
{
    const auto it = settingValues.constFind(number);
    if (it == settingValues.constEnd()) {
        qCDebug(lcSettings) << "Cant find " << number;
        return 0;
    }
    return float(*it);
}

void Machine_Settings::getGRBLSetting(int number, double value)
{
    settingValues.insert(number, value);
}

void Machine_Settings::getUsbVantrellMessage(QString) {}
