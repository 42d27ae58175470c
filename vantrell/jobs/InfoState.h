#pragma once

#include "vantrell/jobs/ProjectState.h"

#include <memory>

class GPManualToolChange;

// A step that shows a prompt through the job runner and finishes when its button is clicked.
// The step owns its prompt: the runner only shows it and takes it out of view again. While a job
// runs or waits, jogging sends nothing, except at a prompt that asks the user to jog (to set the
// workpiece origin); the step after such a prompt lifts the tool before it moves it sideways.
class InfoState : public ProjectState
{
    Q_OBJECT
public:
    explicit InfoState(QState* parent = nullptr);
    ~InfoState() override;

    void setTitle(const QString& title);
    void setText(const QString& text);
    void setButtonText(const QString& text);
    // The prompt asks the user to jog the machine.
    void setAsksForJogging(bool asks) { asksJogging = asks; }
    bool asksForJogging() const { return asksJogging; }

protected:
    void onEntry(QEvent* event) override;

private:
    std::unique_ptr<GPManualToolChange> prompt;
    bool asksJogging = false;
};
