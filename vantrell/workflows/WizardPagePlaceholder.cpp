/*
 * Builds a page in code from two labels, an error label and a Back button, and links it to the
 * wizard in both directions. setWizard() brings the wizard's error texts in through error(), and
 * Back leads out through showStartPage(). Texts are set in retranslate(), at construction and
 * again at each language change.
 */
#include "vantrell/workflows/WizardPagePlaceholder.h"

#include "vantrell/workflows/wizardstl.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WizardPagePlaceholder::WizardPagePlaceholder(const char* title, QWidget* parent)
    : QWidget(parent), title(title), heading(new QLabel(this)), notice(new QLabel(this)), errorLabel(new QLabel(this)),
      back(new QPushButton(this))
{
    auto* layout = new QVBoxLayout(this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 30px; font-weight: bold; color: black;"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    errorLabel->setObjectName(QStringLiteral("ErrorText"));
    errorLabel->setAlignment(Qt::AlignCenter);
    errorLabel->setWordWrap(true);
    errorLabel->setStyleSheet(QStringLiteral("color: red; font-size: 14px;"));
    back->setObjectName(QStringLiteral("button_previous"));
    back->setMinimumSize(120, 48);
    layout->addStretch();
    layout->addWidget(heading);
    layout->addWidget(notice);
    layout->addWidget(errorLabel);
    layout->addStretch();
    layout->addWidget(back, 0, Qt::AlignLeft);
    // The tracked pointer is null until setWizard() runs and again once the wizard is destroyed;
    // Back then does nothing.
    connect(back, &QPushButton::clicked, this, [this] {
        if (wizard)
            wizard->showStartPage();
    });
    retranslate();
}

void WizardPagePlaceholder::setWizard(wizardstl* wizard)
{
    this->wizard = wizard;
    // This connection is matched by signature text at run time, so renaming the signal or slot
    // still compiles but breaks it.
    connect(wizard, SIGNAL(calcErrorI(QString)), this, SLOT(error(QString)));
}

void WizardPagePlaceholder::resetPage()
{
    errorLabel->clear();
}

QString WizardPagePlaceholder::errorText() const
{
    return errorLabel->text();
}

void WizardPagePlaceholder::error(QString er)
{
    errorLabel->setText(er);
}

void WizardPagePlaceholder::retranslate()
{
    // Only the title's pointer is kept and it is read again here, so the string must outlive the
    // page.
    heading->setText(tr(title));
    notice->setText(tr("This import is not available in this version."));
    back->setText(tr("Back"));
}

void WizardPagePlaceholder::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
