#pragma once

#include "vantrell/workflows/WizardPagePlaceholder.h"

// The image page of the 3D wizard, as far as the wizard needs it: its one signal. The image
// import page replaces it. The wizard hands this page no error texts.
class ImageWizard : public WizardPagePlaceholder
{
    Q_OBJECT
public:
    explicit ImageWizard(QWidget* parent = nullptr);

Q_SIGNALS:
    // The program of a finished job.
    void setGcode(QString gcode);
};
