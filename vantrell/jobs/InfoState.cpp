/*
 * Finishes the step through the prompt's button and offers the prompt by signal on each entry.
 */
#include "vantrell/jobs/InfoState.h"

#include "vantrell/jobs/GPManualToolChange.h"
#include "vantrell/jobs/JobsLog.h"

#include <QPushButton>

InfoState::InfoState(QState* parent) : ProjectState(parent), prompt(std::make_unique<GPManualToolChange>())
{
    finishOn(prompt->getButton(), &QPushButton::clicked);
}

// Defined here because the unique_ptr needs the complete GPManualToolChange to delete it.
InfoState::~InfoState() = default;

void InfoState::setTitle(const QString& title)
{
    prompt->setTitle(title);
}

void InfoState::setText(const QString& text)
{
    prompt->setText(text);
}

void InfoState::setButtonText(const QString& text)
{
    prompt->setButtonText(text);
}

void InfoState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "InfoState::onEntry";
    Q_EMIT setInfoWidget(prompt.get());
}
