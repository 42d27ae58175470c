#pragma once

#include "vantrell/XToGcode/STL_Slicer/STLSlicer.h"
#include "vantrell/XToGcode/STL_Slicer/STLSlicerSettings.h"
#include "vantrell/workflows/ImportWizardPage.h"

#include <QFutureWatcher>

namespace Ui {
class STLWizard;
}

// The STL page of the 3D wizard: in four steps it takes an STL mesh, the block's thickness, the
// material and the cutter, writes the mesh to "Module/STL/buffer.stl", fills the mesh job's record
// from the cutter's row and runs the mesh job; its program goes to the wizard (setGcode), which
// relays it with the job's diameter, material and cut height to the 3D page.
//
// A binary STL is turned into ASCII STL text as soon as it is read, on a worker, and also written
// to "test.stl"; the job always reads ASCII STL. Calculate needs the file, a thickness, a material
// and a diameter with a cutter row; it waits for a running conversion and for the last job's end.
// While the job runs the review step shows how far it is; a job that gives no program sends its
// reason back through the wizard, which shows it there; closing the wizard cancels the job.
class STLWizard : public ImportWizardPage
{
    Q_OBJECT
public:
    explicit STLWizard(QWidget* parent = nullptr);
    ~STLWizard() override;

    // A copy of the last job's record.
    STLSlicerN::STLSlicerSettings getSettings() const { return settings; }
    // For tests: the record as a job would have left it.
    void setSettings(const STLSlicerN::STLSlicerSettings& record) { settings = record; }
    // The binary file's text is being made; the reader holds it once this is false.
    bool isConverting() const { return converting; }

public Q_SLOTS:
    void loadCuttersForMaterial(QString name) override;
    // Stops a running job; it ends with its reason instead of a program.
    void cancelJob();

Q_SIGNALS:
    // A request for the remote service; this page never sends one.
    void calculate(QString filename, QString filecontent, float materialthikness, float cutting_depth, QString material,
                   float mill_diameter, bool infill, bool cut);
    // The program of a finished job.
    void setGcode(QString gcode);
    // The job gave no program; `reason` says why, for the user.
    void conversionFailed(QString reason);

protected:
    void retranslate() override;
    bool startJob() override;
    bool jobRunning() const override { return jobInFlight; }

private Q_SLOTS:
    void filereaded();
    void meshTextMade();
    void GcodeCalculated();
    void showProgress(int percent);

private:
    Ui::STLWizard* ui;
    // The text of the last binary file read, made on a worker.
    QFutureWatcher<void> meshText;
    QString madeText;
    // Which read the worker's text belongs to: a later read drops it.
    quint64 reads = 0;
    quint64 madeFor = 0;
    bool converting = false;
    STLSlicerN::STLSlicerSettings settings;
    // Declared after the record: destroyed (and waited for) first.
    STLSlicerN::STLSlicer slicer;
    // From the job's start until its gcodeGenerated(): it reads the record and the buffer file.
    bool jobInFlight = false;
};
