/*
 * Connects objects that register at different times, whichever comes first. States are kept and
 * bound again whenever a CAD container registers; selectors and tool modes sit in waiting lists
 * that are emptied as they are attached, selectors needing both containers and tool modes just the
 * CAM one. Each setter stores its pointer before it attaches, because the helpers read the
 * members. Held pointers are not owned, so registered objects must outlive their use here.
 */
#include "sketchvane/model/ModuleRegistry.h"

#include "sketchvane/Mode/CAM/CAMBasicMode.h"
#include "sketchvane/Mode/CAM/CamSelectorMode.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/Sketchvane.h"

ModuleRegistry* ModuleRegistry::instance()
{
    // Allocated once and left alive, so objects destroyed at program exit can still reach it.
    static ModuleRegistry* registry = new ModuleRegistry;
    return registry;
}

void ModuleRegistry::resetForTest()
{
    *instance() = ModuleRegistry();
}

void ModuleRegistry::setMainWidget(Sketchvane* widget)
{
    mainWidget = widget;
}

RenderEngine2D* ModuleRegistry::getRenderEngine() const
{
    return mainWidget ? mainWidget->getRenderEngine() : nullptr;
}

void ModuleRegistry::updateView()
{
    if (RenderEngine2D* view = getRenderEngine())
        view->update();
}

QPointF ModuleRegistry::mapToScene(int x, int y) const
{
    RenderEngine2D* view = getRenderEngine();
    return view ? view->getCamera()->mapToWorld(double(x), double(y)) : QPointF(x, y);
}

void ModuleRegistry::calculateSimple()
{
    if (cadMode)
        cadMode->calculateSimple();
}

namespace {

// Binds the state to what the CAD container's getter returns: a pie or a tool.
template<typename Bound>
void bindState(CADMode* cadMode, QObject* state, Bound* (CADMode::*bound)())
{
    // Both are checked before the getter is called, so whichever side registers second makes the
    // connection.
    if (cadMode && state)
        (cadMode->*bound)()->connectToState(state);
}

} // namespace

void ModuleRegistry::setMainPieState(QObject* state)
{
    mainPieState = state;
    bindState(cadMode, state, &CADMode::getMainPie);
}

void ModuleRegistry::setDrawPieState(QObject* state)
{
    drawPieState = state;
    bindState(cadMode, state, &CADMode::getDrawPie);
}

void ModuleRegistry::setPathState(QObject* state)
{
    pathState = state;
    bindState(cadMode, state, &CADMode::getPathMode);
}

void ModuleRegistry::setCircleState(QObject* state)
{
    circleState = state;
    bindState(cadMode, state, &CADMode::getCircleMode);
}

void ModuleRegistry::setTextState(QObject* state)
{
    textState = state;
    bindState(cadMode, state, &CADMode::getTextMode);
}

void ModuleRegistry::setDeleteState(QObject* state)
{
    deleteState = state;
    bindState(cadMode, state, &CADMode::getDeleteMode);
}

void ModuleRegistry::setCadMode(CADMode* mode)
{
    // Binds the states stored so far; those set later are bound by their own setters.
    cadMode = mode;
    bindState(cadMode, mainPieState, &CADMode::getMainPie);
    bindState(cadMode, drawPieState, &CADMode::getDrawPie);
    bindState(cadMode, pathState, &CADMode::getPathMode);
    bindState(cadMode, circleState, &CADMode::getCircleMode);
    bindState(cadMode, textState, &CADMode::getTextMode);
    bindState(cadMode, deleteState, &CADMode::getDeleteMode);
    attachWaitingSelectorModes();
}

void ModuleRegistry::setCamMode(CAMMode* mode)
{
    camMode = mode;
    attachWaitingSelectorModes();
    if (camMode)
        attachWaitingCamToolModes();
}

void ModuleRegistry::registerSelectorMode(CamSelectorMode* mode)
{
    if (mode)
        waitingSelectorModes.push_back(mode);
    attachWaitingSelectorModes();
}

void ModuleRegistry::registerCamToolMode(CAMBasicMode* mode)
{
    if (mode)
        waitingCamToolModes.push_back(mode);
    // The test belongs here because the helper itself does not check for a container.
    if (camMode)
        attachWaitingCamToolModes();
}

void ModuleRegistry::attachWaitingSelectorModes()
{
    // With one container still absent the list is left as it is, for the next registration to
    // retry.
    if (!cadMode || !camMode)
        return;
    // Emptied first: attaching may register further modes.
    const std::vector<CamSelectorMode*> waiting = std::move(waitingSelectorModes);
    waitingSelectorModes.clear();
    for (CamSelectorMode* mode : waiting) {
        mode->setCamMode(camMode);
        mode->setCadMode(cadMode);
    }
}

void ModuleRegistry::attachWaitingCamToolModes()
{
    // Moved out as above, so a mode that registers another during setCamMode adds to the member
    // list and not to the one being iterated.
    const std::vector<CAMBasicMode*> waiting = std::move(waitingCamToolModes);
    waitingCamToolModes.clear();
    for (CAMBasicMode* mode : waiting)
        mode->setCamMode(camMode);
}
