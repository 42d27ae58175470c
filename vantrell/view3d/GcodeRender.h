#pragma once

#include "vantrell/view3d/Gcoderenderhelper.h"
#include "vantrell/view3d/MillingTable.h"
#include "vantrell/view3d/PcbRenderHelper.h"
#include "vantrell/view3d/STLRenderHelper.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector3D>
#include <Qt3DCore/QEntity>
#include <Qt3DRender/QCamera>
#include <memory>

class QStackedWidget;
class QWidget;
namespace Qt3DExtras {
class Qt3DWindow;
}

// Vantrell's one 3D view: the machine table and three program previews (the G-code page's
// program, the PCB page's layers and the 3D page's job) in a scene that exists from construction,
// and, once init() has run, the Qt 3D window that draws it with its camera, lights and mouse
// camera control. It registers itself in the hub, which wires the machine and PCB settings to the
// table, the camera and the previews.
//
// The window draws on demand: a frame only when the scene changes. An invisible cube toggled every
// second and the table's redraw marker, flipped by every scene switch and forceRedraw(), make it
// draw when nothing else changes.
class GcodeRender : public QObject
{
    Q_OBJECT
public:
    // What setGcode shows a program as.
    enum RenderKind {
        KindGcode = 0,
        KindMeshJob = 1,
        KindPcbOutline = 2,
        KindPcbDrill = 3,
        KindPcbTop = 4,
        KindPcbSecondSide = 5,
    };

    explicit GcodeRender(QObject* parent = nullptr);
    ~GcodeRender() override;

    // Adds the view's page to the stack (not as the current page) and reads the table of the
    // database's machine row "current" for the camera. The window with its camera is built into
    // the page when the page is first shown, so a view that is never shown costs no graphics
    // context. Called once.
    void init(QStackedWidget* stack);
    // The view's page; null before init().
    QWidget* getContainer() const;

    // Shows a program: kind 0 replaces the G-code page's program and kind 1 the 3D page's job,
    // both placed at height 50 above the origin; kinds 2 to 5 load the PCB outline, drill, top
    // layout and second side. Other kinds are ignored.
    //
    // Kind 0 returns at once: the records and the tool path of a program of a million lines take a
    // good part of a second, so they are made on a worker thread, and the program replaces the
    // shown one when they are ready, back in the GUI thread. Only the newest program is shown: one
    // whose making was overtaken by a later kind 0 is dropped.
    void setGcode(const QStringList& lines, int kind);

    // The scenes of the three working pages. G-code: the axis arrows and the G-code program.
    // PCB: table, grid, PCB blank with probe and the PCB layers. 3D: table, grid, sacrificial
    // plate with its screws and the 3D job. Each forces a frame.
    void showGcodeScene();
    void showPcbScene();
    void showStlScene();
    // Makes the window draw a new frame.
    void forceRedraw();

    // The root of the scene; exists from construction.
    Qt3DCore::QEntity* getRootEntity() const { return root; }
    MillingTable* getMillingTable() { return &millingTable; }

    // The program of the G-code page.
    Gcoderenderhelper gcodePreview;
    // The layers of the PCB page.
    PcbRenderHelper pcbPreview;
    // The job of the 3D/DXF/image page.
    STLRenderHelper stlPreview;

public Q_SLOTS:
    // Frames a table of this size with the perspective camera; the grid is not used. Before the
    // window exists the size is kept for its camera.
    void setCameraSettings(float table_x, float table_y, float gridx, float gridy);
    void setCameraSettings(QVector3D position, QVector3D viewcenter);
    // The orthographic top view of the table of the machine row "current", or the perspective
    // view back. Nothing changes when the row is missing or not unique. The top view belongs to
    // the 3D page's scene: the other scenes show the perspective view, and the 3D scene shows the
    // top view again when it comes back.
    void setOrthographic(bool ortho);
    // Toggles the invisible cube, which makes the window draw a frame.
    void renderScene();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The G-code page's program on its way from a worker thread (defined with the view's code).
    struct GcodeBuild;

    enum Scene { GcodeScene, PcbScene, StlScene };
    void showScene(Scene scene);
    // Puts the camera into the top view or the perspective view of the table.
    void frameView(bool ortho);
    // The window, its frame graph, camera, lights, camera control and redraw cube.
    void buildWindow();
    void addLights();
    void addRedrawCube();
    // Starts making the G-code page's program on a worker thread.
    void buildGcodeProgram(const QStringList& lines);
    // Puts the newest G-code program into the preview once it is made.
    void showGcodeProgram();

    QPointer<Qt3DCore::QEntity> root;
    MillingTable millingTable;
    QTimer redrawTimer;
    QPointer<QWidget> container;
    QPointer<Qt3DExtras::Qt3DWindow> window;
    QPointer<Qt3DRender::QCamera> camera;
    QPointer<Qt3DCore::QEntity> redrawCube;
    // The table the camera frames once it exists.
    // The 3D page asked for the top view.
    bool topView = false;
    bool tableKnown = false;
    float tableX = 0;
    float tableY = 0;
    // Whether the window has been shown: only then does Qt 3D own the scene under it.
    bool windowShown = false;
    bool closing = false;
    // The newest G-code program not yet shown, and its task.
    std::shared_ptr<GcodeBuild> gcodeBuild;
    QFutureWatcher<void> gcodeBuildWatcher;
};
