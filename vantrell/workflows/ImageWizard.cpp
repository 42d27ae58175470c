#include "vantrell/workflows/ImageWizard.h"

ImageWizard::ImageWizard(QWidget* parent)
    : WizardPagePlaceholder(QT_TRANSLATE_NOOP("WizardPagePlaceholder", "Image"), NoErrors, parent)
{
}
