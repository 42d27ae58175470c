/*
 * Extends the shared CAD layout with the drawing pie's events and four tools. Each tool state is
 * created inside the tools region, put in the registry and then linked to toolsIdle.
 */
#include "sketchvane/editor/states/CADDrawState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/CADDeleteState.h"
#include "sketchvane/editor/states/CADDrawCircleState.h"
#include "sketchvane/editor/states/CADDrawPathState.h"
#include "sketchvane/editor/states/CADDrawTextState.h"
#include "sketchvane/editor/states/PieState.h"
#include "sketchvane/model/ModuleRegistry.h"

CADDrawState::CADDrawState(QState* parent) : BasicCadMainState(parent)
{
    // The base constructor has already made pieState, toolsIdle and toolsRegion, which
    // initSpecific builds on.
    initSpecific();
}

void CADDrawState::initSpecific()
{
    ModuleRegistry* registry = ModuleRegistry::instance();
    registry->setDrawPieState(pieState);
    pieState->addExitTransition(UserEventId::CloseDrawPie);
    UserEventTransition::add(toolsIdle, UserEventId::OpenDrawPie, pieState);

    pathState = new CADDrawPathState(toolsRegion);
    registry->setPathState(pathState);
    addToolState(pathState, UserEventId::PathTool);
    circleState = new CADDrawCircleState(toolsRegion);
    registry->setCircleState(circleState);
    addToolState(circleState, UserEventId::CircleTool);
    textState = new CADDrawTextState(toolsRegion);
    registry->setTextState(textState);
    addToolState(textState, UserEventId::TextTool);
    deleteState = new CADDeleteState(toolsRegion);
    registry->setDeleteState(deleteState);
    addToolState(deleteState, UserEventId::DeleteTool);
}

void CADDrawState::addToolState(QState* tool, int id)
{
    // The transition starts at toolsIdle, so it does not fire while another tool is active. A pie
    // that closes queues its item's event during pieState's exit; the machine handles it after
    // entering toolsIdle.
    UserEventTransition::add(toolsIdle, id, tool);
    tool->addTransition(tool, &QState::finished, toolsIdle);
}
