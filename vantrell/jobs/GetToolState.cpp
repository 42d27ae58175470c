/*
 * Sends the fetch lines and records the tool as current at once; the stored changer state is
 * cleared only in toolGot.
 */
#include "vantrell/jobs/GetToolState.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/SettingsToolChange.h"

GetToolState::GetToolState(QState* parent) : ToolChangerState(parent) {}

void GetToolState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "GetToolState::onEntry";
    SettingsToolChange* toolChange = settings();
    tool = toolChange ? toolChange->getNextTool() : QString();
    // An empty tool also covers a null toolChange, so the pointer is never followed then.
    sendToolGcode(tool.isEmpty() ? QStringList() : toolChange->getGetGcode(tool), [this] { toolGot(); });
    VantrellSettings::setToolchangeCurrenttool(tool);
}

void GetToolState::toolGot()
{
    VantrellSettings::setToolchangeState(QString());
}
