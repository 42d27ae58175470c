#include "vantrell/workflows/Mode_PCB.h"

#include "vantrell/grbl/Maschine.h"
#include "vantrell/workflows/Pcb_Settings.h"

Mode_PCB::Mode_PCB(QWidget* parent) : QWidget(parent)
{
    Maschine::instance()->setMode_PCB(this);
}

void Mode_PCB::setPcbSettings(Pcb_Settings* settings)
{
    pcbSettings = settings;
}

Pcb_Settings* Mode_PCB::getPcbSettings() const
{
    return pcbSettings;
}

void Mode_PCB::setInterface(Ui::Interface* form)
{
    this->form = form;
}

void Mode_PCB::playPause()
{
    startOrPause();
}

void Mode_PCB::reset()
{
    paused = true;
    running = false;
    updateButton();
}

void Mode_PCB::tcpLayout(QString) {}

void Mode_PCB::tcpBotLayout(QString) {}

void Mode_PCB::tcpDrill(QString) {}

void Mode_PCB::tcpOutline(QString) {}
