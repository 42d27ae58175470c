#pragma once

#include "vantrell/jobs/ProjectState.h"

#include <memory>

class GPManualToolChange;

// Asks the user to change the tool by hand: shows a prompt through the job runner with the
// change text of the tool-change settings followed by the comments of the M6 line, and finishes
// when its button is clicked. The step owns its prompt.
class ManualToolChangeState : public ProjectState
{
    Q_OBJECT
public:
    explicit ManualToolChangeState(QState* parent = nullptr);
    ~ManualToolChangeState() override;

    // The comments of the M6 line, joined by line feeds; set before the job starts.
    void setNote(const QString& note);
    // The prompt's button text from entry on; set before the job starts.
    void setButtonText(const QString& text);

protected:
    void onEntry(QEvent* event) override;

private:
    QString note;
    std::unique_ptr<GPManualToolChange> prompt;
    QString buttonText;
};
