#pragma once

#include "vantrell/XToGcode/DXFSlicer.h"
#include "vantrell/XToGcode/DXFSlicerSettings.h"
#include "vantrell/workflows/ImportWizardPage.h"

class QCheckBox;

namespace Ui {
class DXFWizard;
}

// The DXF page of the 3D wizard: in four steps it takes a DXF drawing, the cutting depth, the
// material, the cutting style (engraving, cutting along the contours or pocketing) and the cutter,
// fills the conversion's record from the cutter's row and converts the drawing with dxf2gcode; the
// result goes with the page's record to the wizard (dxfGcode), which relays both to the 3D page.
//
// The three style boxes exclude each other; unchecking the checked one leaves none, which cuts.
// The file stays for the next job. Calculate needs the file, a depth, a material and a diameter
// with a cutter row, and waits for the last conversion's end.
class DXFWizard : public ImportWizardPage
{
    Q_OBJECT
public:
    explicit DXFWizard(QWidget* parent = nullptr);
    ~DXFWizard() override;

    // The record of the last conversion.
    const DXFSlicerSettings& jobRecord() const { return settings; }

Q_SIGNALS:
    // A request for the remote service; this page never sends one.
    void calculate(QString filename, QString filecontent, float materialthikness, float cutting_depth, QString material,
                   float mill_diameter, bool infill, bool cut);
    // The converted drawing and the page's own record, which stays the page's and is rewritten by
    // the next Calculate.
    void dxfGcode(QString gcode, DXFSlicerSettings* settings);
    // The drawing gave no program; `reason` says why, for the user.
    void conversionFailed(QString reason);

protected:
    void retranslate() override;
    bool startJob() override;
    bool jobRunning() const override { return converting; }

private Q_SLOTS:
    void filereaded();
    void dxfCalculationDone();

private:
    // The style boxes' changes (connected in the constructor; their names are no form slots).
    void on_combobox_engrave_changed(int state);
    void on_combobox_cut_changed(int state);
    void on_combobox_infill_changed(int state);
    // Unchecks the other two styles and shows the chosen one's picture.
    void chooseStyle(const QCheckBox* chosen, const char* picture);

    Ui::DXFWizard* ui;
    bool infill = false;
    bool engrave = true;
    DXFSlicerSettings settings;
    DXFSlicer slicer;
    // From the conversion's start until its calculationDone(): it reads the record.
    bool converting = false;
};
