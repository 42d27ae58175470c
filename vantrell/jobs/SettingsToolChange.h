#pragma once

#include <QList>
#include <QWidget>

class ProjectState;

// Placeholder of the tool-change settings page: registers itself in the hub, as the page does,
// and offers the job builders' tool-change sequence hooks, which give no steps yet.
class SettingsToolChange : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsToolChange(QWidget* parent = nullptr);

    // The steps that start a job with tool change, placed after the pre G-code; new, without
    // parent, owned by the caller.
    QList<ProjectState*> getStartStates();
    // The steps of one tool change at an M6 line whose comments are given; as above.
    QList<ProjectState*> getToolChangeStates(const QString& comment);
};
