/*
 * Ties one busy flag to a loader animation and an error label. start() and stop() switch flag and
 * animation together, and a refusal that reaches the object through the wizard's calcErrorI signal
 * goes through stop() before its text is shown.
 */
#include "vantrell/workflows/WizardCalculation.h"

#include "vantrell/workflows/wizardstl.h"

#include <QLabel>
#include <QMovie>

WizardCalculation::WizardCalculation(QLabel* animation, QLabel* message, QObject* parent)
    : QObject(parent), animation(animation), message(message),
      movie(new QMovie(QStringLiteral(":/Images/Resources/loader2.gif"), QByteArray(), this))
{
    // The label does not take ownership of the movie, which is this object's child.
    animation->setMovie(movie);
    animation->hide();
}

WizardCalculation::~WizardCalculation() = default;

void WizardCalculation::listenTo(wizardstl* wizard)
{
    connect(wizard, &wizardstl::calcErrorI, this, &WizardCalculation::refused);
}

void WizardCalculation::start()
{
    busy = true;
    animation->show();
    movie->start();
}

void WizardCalculation::stop()
{
    busy = false;
    animation->hide();
    movie->stop();
}

void WizardCalculation::refused(QString text)
{
    stop();
    message->setText(text);
}
