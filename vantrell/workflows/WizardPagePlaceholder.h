#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class wizardstl;

// An import page of the 3D wizard whose converter page is not built yet: its title, a line that
// says so, the last error text the wizard handed it, and Back to the wizard's start page. The
// STL, DXF and image pages stand on it with the signals and slots the wizard wires, so that each
// real page takes its place without a change to the wizard.
class WizardPagePlaceholder : public QWidget
{
    Q_OBJECT
public:
    // What the wizard hands the page: its error texts, or none.
    enum Errors { ShowsErrors, NoErrors };

    // `title` is translated in this class's context.
    WizardPagePlaceholder(const char* title, Errors errors, QWidget* parent);

    // Back returns to this wizard's start page; a page that shows errors shows the wizard's.
    void setWizard(wizardstl* wizard);
    // A new job begins: the error text goes.
    void resetPage();
    // The error text shown; empty when there is none.
    QString errorText() const;

public Q_SLOTS:
    // Shows the wizard's verdict on the page's result.
    void error(QString er);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    const char* title;
    Errors errors;
    QPointer<wizardstl> wizard;
    QLabel* heading;
    QLabel* notice;
    QLabel* errorLabel;
    QPushButton* back;
};
