#pragma once

#include <QPointF>
#include <vector>

class CADMode;
class CAMBasicMode;
class CAMMode;
class CamSelectorMode;
class QObject;
class RenderEngine2D;
class Sketchvane;

// Sketchvane's meeting point. The central widget, the CAD and CAM containers, the UI states and
// the CAM tool modes and path selectors are built by different owners in a fixed order; each registers here,
// and the registering call makes the connections whose two ends are then known. Whatever
// arrives before its partner waits here until the partner registers. It is also the one way to
// the main widget, the 2D view (with its scene and camera) and the two containers. It owns
// nothing it holds.
class ModuleRegistry
{
public:
    // The process-wide registry, made empty on first use and never destroyed.
    static ModuleRegistry* instance();
    // Forgets everything registered. For tests only, which build more than one central widget.
    static void resetForTest();

    void setMainWidget(Sketchvane* widget);
    Sketchvane* getMainWidget() const { return mainWidget; }
    CADMode* getCadMode() const { return cadMode; }
    CAMMode* getCamMode() const { return camMode; }
    // The main widget's 2D view; null before the main widget registers.
    RenderEngine2D* getRenderEngine() const;
    // Schedules a repaint of the view.
    void updateView();
    // The drawing point under the view's widget pixel (x, y); the point itself before the main
    // widget registers.
    QPointF mapToScene(int x, int y) const;
    // Lets the CAD container recompute the simple and closed flags of its graphs, when it has
    // registered.
    void calculateSimple();

    // The CAD pie and tool states, stored as the state machine is built; each is bound to its
    // pie or tool of the CAD container (connectToState) at once when the container is known, or
    // when it registers. A null state is stored but bound to nothing.
    void setMainPieState(QObject* state);
    void setDrawPieState(QObject* state);
    void setPathState(QObject* state);
    void setCircleState(QObject* state);
    void setTextState(QObject* state);
    void setDeleteState(QObject* state);

    // Stores the container, binds the stored pie and tool states to it and, once both containers
    // are known, attaches the waiting path selectors.
    void setCadMode(CADMode* mode);
    // Stores the container, attaches the waiting path selectors once both containers are known,
    // then the waiting CAM tool modes.
    void setCamMode(CAMMode* mode);
    // Attaches the path selector to both containers (the CAM container first) once both are
    // known; until then it waits.
    void registerSelectorMode(CamSelectorMode* mode);
    // Attaches the CAM tool mode to the CAM container, which puts it in the scene, once that is
    // known; until then it waits.
    void registerCamToolMode(CAMBasicMode* mode);

private:
    ModuleRegistry() = default;
    void attachWaitingSelectorModes();
    void attachWaitingCamToolModes();

    Sketchvane* mainWidget = nullptr;
    QObject* mainPieState = nullptr;
    QObject* drawPieState = nullptr;
    QObject* pathState = nullptr;
    QObject* circleState = nullptr;
    QObject* textState = nullptr;
    QObject* deleteState = nullptr;
    CADMode* cadMode = nullptr;
    CAMMode* camMode = nullptr;
    std::vector<CamSelectorMode*> waitingSelectorModes;
    std::vector<CAMBasicMode*> waitingCamToolModes;
};
