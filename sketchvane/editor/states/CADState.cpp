/*
 * Wires the normal and drawing states together by event and by their finished signals, starting in
 * the normal one.
 */
#include "sketchvane/editor/states/CADState.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/CADDrawState.h"
#include "sketchvane/editor/states/CADNormalState.h"
#include "sketchvane/editor/states/PieState.h"

CADState::CADState(QState* parent) : QState(parent), normal(new CADNormalState(this)), draw(new CADDrawState(this))
{
    setInitialState(normal);
    UserEventTransition::add(normal, UserEventId::Drawing, draw);
    UserEventTransition::add(normal, UserEventId::OpenDrawPie, draw->getPieState());
    // A finished normal state re-enters itself, so it starts from its initial child again instead
    // of staying finished.
    normal->addTransition(normal, &QState::finished, normal);
    UserEventTransition::add(draw, UserEventId::OpenDrawPie, draw->getPieState());
    UserEventTransition::add(draw, UserEventId::GoToCad, this);
    draw->addTransition(draw, &QState::finished, normal);
}
