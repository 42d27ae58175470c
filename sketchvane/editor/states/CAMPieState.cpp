/*
 * Runs a pie menu with two parallel regions: one passes cursor positions to the pie, the other
 * switches between closed and open on the left button. The pie is shown and hidden by the
 * transitions, not by entering the states.
 */
#include "sketchvane/editor/states/CAMPieState.h"

#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/PositionState.h"
#include "sketchvane/model/ModuleRegistry.h"

CAMPieState::CAMPieState(QState* parent) : QState(parent)
{
    auto* regions = new QState(QState::ParallelStates, this);
    setInitialState(regions);
    PositionState* position = PositionState::inRegion(regions);
    connect(position, &PositionState::sendScreenPosition, &pie, &UiPie::selectItem);
    auto* pieRegion = new QState(regions);
    auto* closed = new QState(pieRegion);
    auto* open = new QState(pieRegion);
    pieRegion->setInitialState(closed);
    connect(UserEventTransition::add(closed, UserEventId::LeftPress, open), &QAbstractTransition::triggered, &pie,
            &UiPie::show);
    connect(UserEventTransition::add(open, UserEventId::LeftRelease, closed), &QAbstractTransition::triggered, &pie,
            &UiPie::hide);
    // The render engine must be registered before the state is built; otherwise the pie is not
    // added to the scene here.
    if (RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine())
        view->getScene()->addObject(&pie);
}
