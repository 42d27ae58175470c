#pragma once

#include <QObject>

class QLabel;
class QMovie;
class wizardstl;

// The calculation state that the import pages of the 3D wizard share, from Calculate until the 3D
// page has answered the result: the page is busy (its Back and Next do nothing) and the loader
// animation turns on the review step. Taken over, the result closes the wizard, and the page's
// next opening makes it idle. Refused, the 3D page's text shows in red on the review step and the
// page is idle again, so that it can go back or calculate again.
class WizardCalculation : public QObject
{
    Q_OBJECT
public:
    // `animation` shows the loader and `message` the review step's text; both are the page's own.
    WizardCalculation(QLabel* animation, QLabel* message, QObject* parent);
    ~WizardCalculation() override;

    // Hears the 3D page's refusals through the wizard.
    void listenTo(wizardstl* wizard);
    bool isBusy() const { return busy; }
    // Calculate was pressed: busy, the animation turns.
    void start();
    // Idle, the animation hidden; the message stays.
    void stop();

public Q_SLOTS:
    // The 3D page did not take the result: the text on the review step, the page idle.
    void refused(QString text);

private:
    QLabel* animation;
    QLabel* message;
    QMovie* movie;
    bool busy = false;
};
