#include "vantrell/workflows/Pcb_Settings.h"

#include "vantrell/grbl/Maschine.h"

Pcb_Settings::Pcb_Settings(QWidget* parent) : QWidget(parent)
{
    Maschine::instance()->setPcb_Settings(this);
}
