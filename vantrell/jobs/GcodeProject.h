#pragma once

#include <QStringList>
#include <QWidget>

class ProjectState;
class QStateMachine;

namespace Ui {
class GcodeProject;
}

// Runs one job at a time: the top step of a job tree goes into a fresh state machine, and the
// widget the current step wants the user to see (a prompt) is shown here, centred; while no step
// shows anything the runner hides itself. A new job replaces the running one at once, whatever
// step it is in; messages it already handed to the link stay there and are answered as usual, but
// its steps are gone with its machine, so their replies move nothing on.
//
// Prompts belong to the steps that made them: the runner shows them and takes them out of view
// again, and never deletes one.
class GcodeProject : public QWidget
{
    Q_OBJECT
public:
    explicit GcodeProject(QWidget* parent = nullptr);
    ~GcodeProject() override;

    // Runs the job whose top step is given; the runner's machine takes ownership. Null: nothing.
    void runState(ProjectState* state);
    // Runs text lines as a job (no pre or post G-code).
    void runLines(const QStringList& lines);
    // True while no step shows a widget.
    bool isWidgetHidden() const { return hidden; }
    // The top step of the running job; null before the first job and after a reset.
    ProjectState* getCurrentState() const { return currentStep; }
    // The job's current step is a prompt that asks the user to jog.
    bool asksForJogging() const;
    // One of the program's runners shows a prompt of its job that does not ask for jogging: the
    // job waits (a tool change) and goes on from where the machine stands.
    static bool anyPromptBarsJogging();
    // One of the program's runners shows a prompt of its job and waits for it.
    static bool anyWaitsAtPrompt();

public Q_SLOTS:
    // Shows the widget in place of the one shown before; null hides the runner.
    void setWidget(QWidget* widget);
    // Ends the running job where it is (the link was reset under it): a reply that still
    // arrives for one of its messages moves nothing on.
    void resetProject();

Q_SIGNALS:
    void hideShowChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    // A step of the running job shows its prompt and waits for it.
    bool waitsAtPrompt() const;
    void removeCurrentWidget();
    void endJob();

    QStateMachine* machine;
    Ui::GcodeProject* ui;
    ProjectState* currentStep = nullptr;
    bool hidden = true;
};
