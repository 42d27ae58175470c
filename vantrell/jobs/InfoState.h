#pragma once

#include "vantrell/jobs/ProjectState.h"

#include <memory>

class GPManualToolChange;

// A step that shows a prompt through the job runner and finishes when its button is clicked.
// The step owns its prompt: the runner only shows it and takes it out of view again.
class InfoState : public ProjectState
{
    Q_OBJECT
public:
    explicit InfoState(QState* parent = nullptr);
    ~InfoState() override;

    void setTitle(const QString& title);
    void setText(const QString& text);
    void setButtonText(const QString& text);

protected:
    void onEntry(QEvent* event) override;

private:
    std::unique_ptr<GPManualToolChange> prompt;
};
