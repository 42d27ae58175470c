/*
 * Builds the toolless CAD state, registering its pie and letting the idle tools open it.
 */
#include "sketchvane/editor/states/CADNormalState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/PieState.h"
#include "sketchvane/model/ModuleRegistry.h"

CADNormalState::CADNormalState(QState* parent) : BasicCadMainState(parent)
{
    // Virtual dispatch in a constructor stops at this class's own version.
    initSpecific();
}

void CADNormalState::initSpecific()
{
    ModuleRegistry::instance()->setMainPieState(pieState);
    UserEventTransition::add(toolsIdle, UserEventId::OpenMainPie, pieState);
}
