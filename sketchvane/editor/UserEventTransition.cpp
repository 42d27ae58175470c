/*
 * Ties a state change to one user event id.
 */
#include "sketchvane/editor/UserEventTransition.h"

#include "sketchvane/editor/UserBaseEvent.h"

#include <QState>

UserEventTransition::UserEventTransition(int id) : id(id)
{
}

UserEventTransition* UserEventTransition::add(QState* source, int id, QAbstractState* target)
{
    auto* transition = new UserEventTransition(id);
    transition->setTargetState(target);
    // The source state takes ownership of the transition.
    source->addTransition(transition);
    return transition;
}

bool UserEventTransition::eventTest(QEvent* event)
{
    const UserBaseEvent* user = UserBaseEvent::from(event);
    // An event of another type gives null here, which ends the test before the id is compared.
    return user && user->matches(id);
}

void UserEventTransition::onTransition(QEvent*)
{
}
