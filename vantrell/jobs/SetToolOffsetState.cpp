/*
 * Fetches the tool offset lines on entry and sends them, or aborts the tool change when there are
 * none.
 */
#include "vantrell/jobs/SetToolOffsetState.h"

#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/SettingsToolChange.h"

SetToolOffsetState::SetToolOffsetState(QState* parent) : GcodeState(parent) {}

void SetToolOffsetState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "SetToolOffsetState::onEntry";
    const SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    const QStringList lines = settings ? settings->GetToolOffsetGcode() : QStringList();
    // Missing settings also lead here, as they yield an empty list; the return keeps send() from
    // running.
    if (lines.isEmpty()) {
        Q_EMIT setInfoWidget(nullptr);
        SettingsToolChange::abortToolChange(tr("The tool height was not measured: no tool length offset is applied."));
        return;
    }
    setLines(lines);
    send();
}
