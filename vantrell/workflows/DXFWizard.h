#pragma once

#include "vantrell/XToGcode/DXFSlicerSettings.h"
#include "vantrell/workflows/WizardPagePlaceholder.h"

// The DXF page of the 3D wizard, as far as the wizard needs it: its two signals. The DXF import
// page replaces it.
class DXFWizard : public WizardPagePlaceholder
{
    Q_OBJECT
public:
    explicit DXFWizard(QWidget* parent = nullptr);


Q_SIGNALS:
    // A request for the remote service; this page never sends one.
    void calculate(QString filename, QString filecontent, float materialthikness, float cutting_depth, QString material,
                   float mill_diameter, bool infill, bool cut);
    // The converted drawing and the page's own job record, which stays the page's.
    void dxfGcode(QString gcode, DXFSlicerSettings* settings);
};
