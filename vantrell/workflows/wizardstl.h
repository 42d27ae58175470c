#pragma once

#include "vantrell/XToGcode/DXFSlicerSettings.h"

#include <QDialog>
#include <QPoint>

namespace Ui {
class wizardstl;
}
class DXFWizard;
class ImageWizard;
class STLWizard;

// The 3D wizard: a frameless, modeless dialog with rounded corners through which the user of the
// 3D/DXF/image page turns a file into a job. Its start page offers the three kinds of project,
// each an import page (DXF, STL, image) that collects the file, material and cutter and runs its
// converter. The wizard converts nothing itself: it relays the pages' results to the 3D page and
// the page's verdict back to them. An empty verdict means the job was taken over: the wizard
// returns to its start page and closes. Any other verdict is an error text, which reaches the STL
// and DXF pages; the wizard stays open.
//
// The wizard is dragged with the left mouse button. Closing hides it; it always opens again on its
// start page.
class wizardstl : public QDialog
{
    Q_OBJECT
public:
    explicit wizardstl(QWidget* parent = nullptr);
    ~wizardstl() override;

    QSize sizeHint() const override;

    // Shows and activates the wizard on its start page.
    void showStartPage();

    // The import pages.
    DXFWizard* dxfPage() const;
    STLWizard* stlPage() const;
    ImageWizard* imagePage() const;

Q_SIGNALS:
    void calculateFileE(QString filename, QString filecontent, float materialthikness, float cutting_depth,
                        QString material, float mill_diameter, bool infill, bool cut);
    // An error text of the 3D page, for the STL and DXF pages.
    void calcErrorI(QString error);
    // A program of the STL or image page.
    void setGcodeE(QString gcode);
    // A converted drawing of the DXF page with the page's job record, which stays the page's.
    void dxfGcode(QString gcode, DXFSlicerSettings* settings);
    // The settings of the STL page's job: cutter diameter, material and cut height.
    void baseSettings(QString diameter, QString material, QString cut_heigth);
    // The settings of the image page's job, just before its program: cutter diameter, material,
    // relief depth and the material thickness its review step shows.
    void imageSettings(QString diameter, QString material, QString depth, QString thickness);

public Q_SLOTS:
    void calculateFileI(QString filename, QString filecontent, float materialthikness, float cutting_depth,
                        QString material, float mill_diameter, bool infill, bool cut);
    // The 3D page's verdict: empty when it took the job over, else the error text.
    void calcErrorE(QString error);
    // The image page's program: its job's settings first, then the program.
    void setGcode(QString gcode);
    // The STL page's program: its job's settings first, then the program.
    void setGcodeSTL(QString gcode);
    void gotdxfGcode(QString gcode, DXFSlicerSettings* settings);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Draws nothing: only the rounded panel shows on the translucent dialog.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_dxf_clicked();
    void on_stl_clicked();
    void on_image_clicked();
    void on_button_exitwizard_clicked();

private:
    // The texts set in code.
    void showTexts();

    Ui::wizardstl* ui;
    // Where the left button took hold of the dialog, from its frame's top-left corner.
    QPoint pressOffset;
    bool dragging = false;
};
