/*
 * Chains child steps through their finished() signals up to a final state and relays the widgets
 * they hand up.
 */
#include "vantrell/jobs/ProjectMainState.h"

ProjectMainState::ProjectMainState(QState* parent) : ProjectState(parent) {}

void ProjectMainState::initMain(const QList<ProjectState*>& steps)
{
    auto* final = new QFinalState(this);
    ProjectState* previous = nullptr;
    for (ProjectState* step : steps) {
        step->setParent(this);
        connect(step, &ProjectState::setInfoWidget, this, &ProjectState::setInfoWidgetCont);
        // Steps A and B give A, B, final; the first has no predecessor, so it becomes the initial
        // state.
        if (previous)
            previous->addTransition(previous, &QState::finished, step);
        else
            setInitialState(step);
        previous = step;
    }
    if (previous)
        previous->addTransition(previous, &QState::finished, final);
    else
        setInitialState(final);
}
