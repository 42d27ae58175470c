#pragma once

#include "vantrell/XToGcode/STL_Slicer/STLSlicerSettings.h"
#include "vantrell/workflows/WizardPagePlaceholder.h"

// The STL page of the 3D wizard, as far as the wizard needs it: the page's job record and its two
// signals. The mesh import page replaces it.
class STLWizard : public WizardPagePlaceholder
{
    Q_OBJECT
public:
    explicit STLWizard(QWidget* parent = nullptr);

    // The record of the last job the page started.
    STLSlicerN::STLSlicerSettings getSettings() const { return settings; }
    // Until the page starts jobs of its own, its record is set from outside.
    void setSettings(const STLSlicerN::STLSlicerSettings& record) { settings = record; }

Q_SIGNALS:
    // A request for the remote service; this page never sends one.
    void calculate(QString filename, QString filecontent, float materialthikness, float cutting_depth, QString material,
                   float mill_diameter, bool infill, bool cut);
    // The program of a finished job.
    void setGcode(QString gcode);

private:
    STLSlicerN::STLSlicerSettings settings;
};
