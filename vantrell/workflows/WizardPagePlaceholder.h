#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class wizardstl;

// An import page of the 3D wizard whose converter page is not built yet: its title, a line that
// says so, the last error text the wizard handed it, and Back to the wizard's start page. The
// STL and DXF pages stand on it with the signals and slots the wizard wires, so that each real
// page takes its place without a change to the wizard.
class WizardPagePlaceholder : public QWidget
{
    Q_OBJECT
public:
    // `title` is translated in this class's context.
    WizardPagePlaceholder(const char* title, QWidget* parent);

    // Back returns to this wizard's start page; the page shows the wizard's error texts.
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
    QPointer<wizardstl> wizard;
    QLabel* heading;
    QLabel* notice;
    QLabel* errorLabel;
    QPushButton* back;
};
