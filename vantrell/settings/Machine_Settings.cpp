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

void Machine_Settings::getGRBLSetting(int, double) {}

void Machine_Settings::getUsbVantrellMessage(QString) {}
