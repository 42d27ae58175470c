#include "vantrell/jobs/SettingsToolChange.h"

#include "vantrell/grbl/Maschine.h"

SettingsToolChange::SettingsToolChange(QWidget* parent) : QWidget(parent)
{
    Maschine::instance()->setSettingsToolChange(this);
}

QList<ProjectState*> SettingsToolChange::getStartStates()
{
    return {};
}

QList<ProjectState*> SettingsToolChange::getToolChangeStates(const QString&)
{
    return {};
}
