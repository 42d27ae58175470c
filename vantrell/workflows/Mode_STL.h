#pragma once

#include "vantrell/XToGcode/DXFSlicerSettings.h"
#include "vantrell/XToGcode/DXFSplitter.h"
#include "vantrell/app/Mode_Base.h"
#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/jobs/Jogger.h"
#include "vantrell/workflows/wizardstl.h"

#include <QList>
#include <QVector2D>
#include <QVector3D>
#include <QWidget>

class GcodeRender;
class MillingTable;
class STLRenderHelper;
class Settings;
class TcpSender;

namespace Ui {
class Mode_STL;
}

// The work page's mode page for the jobs Vantrell converts itself: STL meshes, pictures and DXF
// drawings. The Import File button opens the 3D wizard, whose pages convert a file; the result
// (or one of the remote service or the legacy TCP client) comes back here and is shown in the 3D
// view as the mesh-job preview, lying on a plate of the material's thickness, where the user drags
// it into place. A DXF result is trimmed of dxf2gcode's frame first: engraved along the drawn lines
// as it is, or turned into pocket or contour passes by the splitter.
//
// The page remembers the settings of the last result in the database (stl_last_settings) and
// shows them in its boxes, which display rather than take input. Its status strip, status line and
// label tell the state of the last result: dark (nothing new), yellow (being calculated), green
// (shown) or red (failed).
//
// Start runs the shown job at its placement: after a manual touch-off in the jog dialog, or with
// the tool measured on the tool-length sensor first. The whole job goes to the link in one list;
// the last line's answer ends it. Pause and resume are the controller's feed hold and cycle start.
// The page is idle (paused, not running), touching off (neither), running (running) or held (both).
class Mode_STL : public QWidget, public Mode_Base
{
    Q_OBJECT
public:
    explicit Mode_STL(QWidget* parent = nullptr);
    ~Mode_STL() override;

    // The work page's TCP client, 3D view and form; called once, before any result arrives.
    void setInterface(TcpSender* tcpSender, GcodeRender* gcodeRender, Ui::Interface* form);
    // The 3D view's table, whose plate shows the material thickness.
    void setMillingTable(MillingTable* table);

    // The work page's Start/Pause while this mode is current.
    void playPause();
    // Builds the shown job's machine lines at its placement and hands them to the link while the
    // page is running; false, sending nothing, without a job (or without the settings window for
    // the tool-length sensor's position).
    bool get_gcode() override;
    InfoDialog::Page page() const override { return InfoDialog::Page::Shapes; }

    // The wizard and the touch-off dialog, which the page owns.
    wizardstl& importWizard() { return wizard; }
    Jogger& touchOffDialog() { return jogger; }
    // The machine lines of the current job; empty while none runs.
    const QList<GRBL::Message::GrblMessagePtr>& jobMessages() const { return messages; }

Q_SIGNALS:
    // Emitted at the end of every start attempt; nothing listens.
    void doorIsClosed();
    // The verdict on a result for the wizard: empty when it is shown, else the error text.
    void calculateionFinished(QString error);

public Q_SLOTS:
    // The jog dialog's confirm button: the touched-off job starts.
    void sendGcode();
    // A mesh or picture job's program; empty when the conversion failed.
    void tcpSTL(QString layout);
    // dxf2gcode's export of a drawing; empty when the conversion failed.
    void tcpDXF(QString layout);
    // Moves the tool to a point of the job (0 its centre, 1 to 4 its corners lower left, lower
    // right, upper left, upper right, any other value its origin): lifted to machine Z0 first,
    // then with the spindle running.
    void moveTo(int pos_type);
    // Places the job's origin at the machine position typed in the jog dialog, kept on the table.
    void setStartPos(QVector2D start_pos);
    // The end of a job: the last line was answered.
    void complete();
    // Back to idle, the job forgotten, wizard and jog dialog closed; the button is left as it is.
    void reset();
    // The jog dialog was closed without confirming: back to idle.
    void setStopPause();
    // A request for the remote processing service with the job's settings.
    void calculateFile(QString Filename, QString filecontent, float materialthikness, float cutting_depth,
                       QString material, float mill_diameter, bool infill, bool cut);
    // A drawing converted here, with the DXF page's job record (which stays the page's).
    void gotOfflineDXF(QString gcode, DXFSlicerSettings* settings);
    // The job's placement changed (also by a drag in the 3D view).
    void renderPositionUpdate(QVector3D vec);
    // The settings of an STL page's job, just before its program: the cut height is the block's
    // thickness and the depth cut.
    void setBaseSettingsText(QString diameter, QString material_n, QString mill_h);
    // A result's own job settings in the boxes, kept in the database for the next start: cutter
    // diameter, material (its row of the list when it has one), cutting depth and the thickness
    // of the material, which the plate takes.
    void showJobSettings(const QString& diameter, const QString& material, const QString& depth,
                         const QString& thickness);

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_material_thickness_box_currentIndexChanged(QString text);
    void on_button_import_file_clicked();
    void on_infill_box_clicked();
    void on_comboBox_diameter_activated(QString text);
    void on_comboBox_Material_activated(QString text);
    void on_comboBox_cutting_depth_activated(QString text);
    void on_material_thickness_box_activated(QString text);
    void on_probe_box_clicked();
    void on_perspektive_clicked(bool checked);
    void on_button_3DSettings_clicked();
    void dxfSplitterFinished();

private:
    // The preview of the 3D view; null before setInterface.
    STLRenderHelper* preview() const;
    // The hub's settings window; null before one is built.
    static Settings* settingsWindow();
    // Whether the preview holds a program with lines to run.
    bool hasJob() const;

    void loadMaterials();
    void loadLastSettings();
    void saveLastSettings();
    void loadCutterDiameters(const QString& material);

    // The status strip's colour (one of the chunk styles), the status line's background and label.
    void showStrip(const QString& chunk);
    void showStatusLine(bool alert, const QString& text);
    // A result that cannot be shown: red strip, the error text to the wizard.
    void refuseResult(const QString& error);
    // Shows the lines as the 3D page's job.
    void showJob(const QStringList& lines);
    // Lifts the job to lie on the plate, `gap` millimetres above its surface.
    void setPreviewHeight(float gap);
    // Places the job at the table's corner of smallest X and Y.
    void moveJobToCorner();
    // Starts the pocket or contour passes of a drawing's lines (its frame removed).
    void splitDrawing(const QStringList& lines);
    // The cutter values of the shown settings for the splitter and the remote service: diameter,
    // spindle speed, feed, cutting depth and depth per pass, looked up in the settings window's
    // cutter table where it has the material; false when the lookup found nothing.
    struct CutterValues
    {
        float diameter = 0;
        float speed = 12000;
        float feed = 33;
        float depth = 0;
        float depthPerPass = 0.25f;
    };
    bool lookUpCutter(CutterValues* values) const;

    // The start of a job after Start: the touch-off dialog or the automatic job.
    void startJob();
    // Whether the controller reports its door open; the alert says so.
    bool doorOpenAlerted() const;
    // The machine position of the job's program origin from its placement.
    void updateStartPosition();
    // Writes one line to the link at once (not part of the job).
    void writeLine(const QString& line);
    void addMessage(const QString& line);
    // The automatic header's measurement on the tool-length sensor.
    void addToolProbe(const QVector3D& sensor);

    // The link facade of the mode page base, not QObject::sender().
    using Mode_Base::sender;

    Ui::Mode_STL* ui;
    MillingTable* millingTable = nullptr;
    GcodeRender* gcodeRender = nullptr;
    float materialThickness = 10.0f;
    // The automatic header's correction between the sensor's contact and the plate, mm.
    const float probeZOffset = 3.0f;
    QList<GRBL::Message::GrblMessagePtr> messages;
    // The machine position of the job's program origin.
    QVector3D startPosition;
    // A DXF result is pocketed; otherwise it is cut along its outline (contourCut) or engraved.
    bool infill = false;
    bool contourCut = false;
    bool manualTouchOff = true;
    Jogger jogger;
    wizardstl wizard;
    int stlRequestId = 0;
    int dxfRequestId = 0;
    DXFSplitter splitter;
};
