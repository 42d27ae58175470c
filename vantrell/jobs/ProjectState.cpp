/*
 * Relays a child step's widget, or null, by emitting this step's own signal.
 */
#include "vantrell/jobs/ProjectState.h"

#include "vantrell/jobs/JobsLog.h"

ProjectState::ProjectState(QState* parent) : QState(parent) {}

void ProjectState::setInfoWidgetCont(QWidget* widget)
{
    qCDebug(lcJobs) << "ProjectState::setInfoWidgetCont" << (widget ? " 1" : " 0");
    Q_EMIT setInfoWidget(widget);
}
