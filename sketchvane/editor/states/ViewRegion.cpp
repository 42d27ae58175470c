/*
 * Moves from idle to zooming or panning and returns when either finishes. Only idle listens for
 * the zoom event, so this region ignores one that arrives during a pan.
 */
#include "sketchvane/editor/states/ViewRegion.h"

#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/TranslateState.h"
#include "sketchvane/editor/states/ZoomState.h"

ViewRegion::ViewRegion(QState* parallel)
    : QState(parallel), idle(new QState(this)), zoom(new ZoomState(this)), translate(new TranslateState(this))
{
    setInitialState(idle);
    UserEventTransition::add(idle, UserEventId::TranslateCam, translate);
    UserEventTransition::add(idle, UserEventId::Zoom, zoom);
    zoom->addTransition(zoom, &QState::finished, idle);
    translate->addTransition(translate, &QState::finished, idle);
}
