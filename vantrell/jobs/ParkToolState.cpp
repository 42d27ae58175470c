#include "vantrell/jobs/ParkToolState.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/SettingsToolChange.h"

ParkToolState::ParkToolState(QState* parent) : ToolChangerState(parent) {}

void ParkToolState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "ParkToolState::onEntry";
    const QString current = VantrellSettings::toolchangeCurrenttool();
    SettingsToolChange* toolChange = settings();
    if (current.isEmpty() || !toolChange) {
        // Nothing to park: the changer does not move, and what is known of it stays known.
        setMessages({});
        send();
        return;
    }
    sendToolGcode(toolChange->getParkGcode(current), [this] { toolParked(); });
}

void ParkToolState::toolParked()
{
    VantrellSettings::setToolchangeCurrenttool(QString());
    VantrellSettings::setToolchangeState(QString());
}
