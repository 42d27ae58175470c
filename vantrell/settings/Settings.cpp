#include "vantrell/settings/Settings.h"

#include "vantrell/grbl/Maschine.h"

Settings::Settings(QWidget* parent) : QWidget(parent)
{
    Maschine::instance()->setSettings(this);
}
