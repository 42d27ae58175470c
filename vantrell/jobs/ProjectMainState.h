#pragma once

#include "vantrell/jobs/ProjectState.h"

#include <QList>

// A step that runs its child steps one after the other and finishes after the last one.
class ProjectMainState : public ProjectState
{
    Q_OBJECT
public:
    explicit ProjectMainState(QState* parent = nullptr);

    // Adopts the steps as children, chained in list order; an empty list makes this step finish
    // the moment it is entered. Called once, before the job starts.
    void initMain(const QList<ProjectState*>& steps);
};
