#include "vantrell/workflows/STLWizard.h"

STLWizard::STLWizard(QWidget* parent)
    : WizardPagePlaceholder(QT_TRANSLATE_NOOP("WizardPagePlaceholder", "STL"), parent)
{
}
