#include "vantrell/workflows/DXFWizard.h"

DXFWizard::DXFWizard(QWidget* parent)
    : WizardPagePlaceholder(QT_TRANSLATE_NOOP("WizardPagePlaceholder", "DXF"), parent)
{
}
