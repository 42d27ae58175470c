/*
 * Zooms the camera on entry, using the event that caused it, and has no work left afterwards.
 */
#include "sketchvane/editor/states/ZoomState.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/EventZoom.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QFinalState>

ZoomState::ZoomState(QState* parent) : QState(parent)
{
    // The initial child is final, so the state finishes right after onEntry() and ViewRegion
    // returns to idle.
    setInitialState(new QFinalState(this));
}

void ZoomState::onEntry(QEvent* event)
{
    QState::onEntry(event);
    qCDebug(lcSketchvaneEditor) << "ZoomState::onEntry" << "Entry Zoom";
    const UserBaseEvent* user = UserBaseEvent::from(event);
    RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine();
    // Entered by another event, or without a render engine, it zooms nothing but still finishes.
    if (!user || user->getId() != UserEventId::Zoom || !view)
        return;
    const auto* zoom = static_cast<const EventZoom*>(user);
    view->getCamera()->zoomPosition(QPoint(zoom->x, zoom->y), zoom->direction);
}
