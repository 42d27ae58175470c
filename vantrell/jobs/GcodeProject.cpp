#include "vantrell/jobs/GcodeProject.h"

#include "ui_GcodeProject.h"
#include "vantrell/jobs/InfoState.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/ModelGcode.h"
#include "vantrell/jobs/ProjectMainState.h"

#include <QFinalState>
#include <QStateMachine>

#include <algorithm>

namespace {

// Every runner of the program (the work page's, the console's, one per user-button row).
QList<const GcodeProject*>& runners()
{
    static QList<const GcodeProject*> all;
    return all;
}

} // namespace

GcodeProject::GcodeProject(QWidget* parent) : QWidget(parent), machine(new QStateMachine), ui(new Ui::GcodeProject)
{
    ui->setupUi(this);
    hide();
    runners().append(this);
}

GcodeProject::~GcodeProject()
{
    runners().removeOne(this);
    // The shown prompt belongs to its step, which goes with the machine.
    removeCurrentWidget();
    delete machine;
    delete ui;
}

void GcodeProject::runState(ProjectState* state)
{
    if (!state)
        return;
    endJob();
    machine->addState(state);
    machine->setInitialState(state);
    connect(state, &ProjectState::setInfoWidget, this, &GcodeProject::setWidget);
    currentStep = state;
    machine->start();
}

void GcodeProject::runLines(const QStringList& lines)
{
    runState(buildMainStateFromLines(lines));
}

bool GcodeProject::asksForJogging() const
{
    const QSet<QAbstractState*> active = machine->configuration();
    return std::any_of(active.begin(), active.end(), [](QAbstractState* step) {
        const auto* prompt = qobject_cast<const InfoState*>(step);
        return prompt && prompt->asksForJogging();
    });
}

bool GcodeProject::waitsAtPrompt() const
{
    if (hidden || !currentStep)
        return false;
    // An ended job rests in its top step's final state, its last prompt possibly still in view.
    const QSet<QAbstractState*> active = machine->configuration();
    return std::none_of(active.begin(), active.end(), [this](QAbstractState* step) {
        return qobject_cast<QFinalState*>(step) && step->parentState() == currentStep;
    });
}

bool GcodeProject::anyPromptBarsJogging()
{
    return std::any_of(runners().begin(), runners().end(),
                       [](const GcodeProject* runner) { return runner->waitsAtPrompt() && !runner->asksForJogging(); });
}

bool GcodeProject::anyWaitsAtPrompt()
{
    return std::any_of(runners().begin(), runners().end(), [](const GcodeProject* runner) { return runner->waitsAtPrompt(); });
}

void GcodeProject::setWidget(QWidget* widget)
{
    qCDebug(lcJobs) << "GcodeProject::setWidget" << " 0";
    removeCurrentWidget();
    if (widget) {
        qCDebug(lcJobs) << "GcodeProject::setWidget" << " 1";
        ui->stackedWidget->addWidget(widget);
        ui->stackedWidget->setCurrentWidget(widget);
        hidden = false;
        show();
    } else {
        hidden = true;
        hide();
    }
    Q_EMIT hideShowChanged();
}

void GcodeProject::resetProject()
{
    endJob();
}

void GcodeProject::endJob()
{
    setWidget(nullptr);
    // The old machine stops before it handles another event, so nothing that still arrives for
    // the old job (replies, timers, clicks) moves it on; its steps go with it.
    machine->stop();
    machine->deleteLater();
    machine = new QStateMachine;
    currentStep = nullptr;
}

void GcodeProject::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void GcodeProject::removeCurrentWidget()
{
    QWidget* current = ui->stackedWidget->currentWidget();
    if (!current)
        return;
    ui->stackedWidget->removeWidget(current);
    // Out of the stack's children too, so that the runner never deletes a step's prompt.
    current->setParent(nullptr);
}
