/*
 * Runs the editor's two modes, CAD and CAM, as sibling states under one root and feeds them the
 * user events that reach this object. Before setupStates has run, event deletes what it gets;
 * afterwards it queues it in the machine, whose two transitions swap the modes.
 */
#include "sketchvane/editor/StateMaschine.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/UserEventTransition.h"
#include "sketchvane/editor/states/CADState.h"
#include "sketchvane/editor/states/CAMState.h"

StateMaschine::StateMaschine(QObject* parent) : QObject(parent)
{
}

StateMaschine::~StateMaschine() = default;

void StateMaschine::setupStates()
{
    auto* root = new QState;
    auto* cam = new CAMState(root);
    auto* cad = new CADState(root);
    root->setInitialState(cad);
    // The root is created without a parent; addState makes the machine its owner, and with it the
    // owner of both modes.
    machine.addState(root);
    machine.setInitialState(root);
    UserEventTransition::add(cad, UserEventId::GoToCam, cam);
    UserEventTransition::add(cam, UserEventId::GoToCad, cad);
    connect(cad, &QState::entered, this, &StateMaschine::enterCadMode);
    connect(cam, &QState::entered, this, &StateMaschine::enterCamMode);
    machine.start();
    // start() returns before CAD is entered, but postEvent already accepts events while the
    // machine is starting.
    started = true;
}

void StateMaschine::enterCamMode()
{
    qCDebug(lcSketchvaneEditor) << "StateMaschine::enterCamMode" << "CAM-Mode";
}

void StateMaschine::enterCadMode()
{
    qCDebug(lcSketchvaneEditor) << "StateMaschine::enterCadMode" << "CAD-Mode";
}

bool StateMaschine::event(QEvent* event)
{
    if (event->type() != UserBaseEvent::EventType)
        return false;
    // The machine takes the event over; one that arrives before the states were set up has no
    // machine to go to.
    if (started)
        machine.postEvent(event);
    else
        delete event;
    return true;
}
