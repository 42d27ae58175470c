/*
 * Builds the CAM tool states and the view region side by side, so the view can zoom and pan
 * whatever tool is active. Pie items and right presses move between the states under tools;
 * GoToCam alone leaves that region, to restart the whole state.
 */
#include "sketchvane/editor/states/CAMState.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/CAMCutState.h"
#include "sketchvane/editor/states/CAMEngraveState.h"
#include "sketchvane/editor/states/CAMPieCutState.h"
#include "sketchvane/editor/states/CAMPieMainState.h"
#include "sketchvane/editor/states/CAMPocketState.h"
#include "sketchvane/editor/states/CAMTabState.h"
#include "sketchvane/editor/states/ViewRegion.h"
#include "sketchvane/model/ModuleRegistry.h"

CAMState::CAMState(QState* parent) : QState(parent)
{
    auto* regions = new QState(QState::ParallelStates, this);
    setInitialState(regions);
    auto* tools = new QState(regions);
    mainPie = new CAMPieMainState(tools);
    cutPie = new CAMPieCutState(tools);
    cut = new CAMCutState(tools);
    pocket = new CAMPocketState(tools);
    engrave = new CAMEngraveState(tools);
    tab = new CAMTabState(tools);
    tools->setInitialState(mainPie);
    viewRegion = new ViewRegion(regions);

    UserEventTransition::add(mainPie, UserEventId::OpenCutPie, cutPie);
    // The pie re-enters itself, which puts it back in its closed state, and the triggered signal
    // opens the dialog.
    connect(UserEventTransition::add(mainPie, UserEventId::Export, mainPie), &QAbstractTransition::triggered, this,
            &CAMState::showExport);
    UserEventTransition::add(cutPie, UserEventId::RightPress, mainPie);
    UserEventTransition::add(cutPie, UserEventId::CutTool, cut);
    UserEventTransition::add(cutPie, UserEventId::PocketTool, pocket);
    UserEventTransition::add(cutPie, UserEventId::EngraveTool, engrave);
    UserEventTransition::add(cutPie, UserEventId::TabTool, tab);
    for (QState* tool : {static_cast<QState*>(cut), static_cast<QState*>(pocket), static_cast<QState*>(engrave),
                         static_cast<QState*>(tab)})
        UserEventTransition::add(tool, UserEventId::RightPress, cutPie);
    // Leaving and re-entering the CAM state also runs onEntry() again, recomputing the flags, and
    // ends a pan in progress.
    UserEventTransition::add(tools, UserEventId::GoToCam, this);
}

void CAMState::onEntry(QEvent* event)
{
    // A parent state is entered before its children, so the flags are fresh before any tool's
    // selector is activated.
    QState::onEntry(event);
    ModuleRegistry::instance()->calculateSimple();
}

void CAMState::showExport()
{
    if (CAMMode* cam = ModuleRegistry::instance()->getCamMode())
        cam->showExportDialog();
}
