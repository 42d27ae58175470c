/*
 * A job step that keeps one prompt for its whole life and fills in the texts on entry, so what
 * setNote and setButtonText store shows up only when the step is next entered.
 */
#include "vantrell/jobs/ManualToolChangeState.h"

#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GPManualToolChange.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QPushButton>

ManualToolChangeState::ManualToolChangeState(QState* parent)
    : ProjectState(parent), prompt(std::make_unique<GPManualToolChange>()), buttonText(tr("Zur dd Toolvermessung"))
{
    prompt->setTitle(tr("Werkzeug"));
    prompt->setText(tr("Werkzeug TX einglegen"));
    prompt->setButtonText(tr("Zur ii Toolvermessung"));
    finishOn(prompt->getButton(), &QPushButton::clicked);
}

ManualToolChangeState::~ManualToolChangeState() = default;

void ManualToolChangeState::setNote(const QString& note)
{
    this->note = note;
}

void ManualToolChangeState::setButtonText(const QString& text)
{
    buttonText = text;
}

void ManualToolChangeState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "ManualToolChangeState::onEntry" << note;
    // Without tool-change settings the prompt shows the note alone. The two texts are joined with
    // no separator, so a break between them has to be part of one of them.
    const SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    prompt->setText((settings ? settings->getManualChangeText() : QString()) + note);
    prompt->setButtonText(buttonText);
    Q_EMIT setInfoWidget(prompt.get());
}
