/*
 * Lays out the states both CAD modes share. The constructor does not call initSpecific; a derived
 * constructor has to, once these states exist.
 */
#include "sketchvane/editor/states/BasicCadMainState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/PieState.h"
#include "sketchvane/editor/states/ViewRegion.h"

#include <QFinalState>

BasicCadMainState::BasicCadMainState(QState* parent) : QState(parent)
{
    pieState = new PieState(this);
    auto* done = new QFinalState(this);
    auto* regions = new QState(QState::ParallelStates, this);
    setInitialState(regions);
    toolsRegion = new QState(regions);
    toolsIdle = new QState(toolsRegion);
    toolsRegion->setInitialState(toolsIdle);
    viewRegion = new ViewRegion(regions);

    UserEventTransition::add(toolsIdle, UserEventId::LeftPress, pieState);
    UserEventTransition::add(toolsIdle, UserEventId::RightPress, done);
    // Opening the pie leaves both parallel regions; returning to toolsIdle enters the view region
    // again as well.
    pieState->addTransition(pieState, &QState::finished, toolsIdle);
}
