/*
 * Tags an event with an id, recognises such events by type and delivers them.
 */
#include "sketchvane/editor/UserBaseEvent.h"

#include <QCoreApplication>

UserBaseEvent::UserBaseEvent(int id) : QEvent(EventType), id(id)
{
}

UserBaseEvent::~UserBaseEvent() = default;

bool UserBaseEvent::matches(int id) const
{
    return this->id == id;
}

const UserBaseEvent* UserBaseEvent::from(const QEvent* event)
{
    // The type test is what makes the static cast valid; a null event gives null.
    return event && event->type() == EventType ? static_cast<const UserBaseEvent*>(event) : nullptr;
}

void sendUserEvent(QObject* receiver, UserBaseEvent* event)
{
    if (!receiver) {
        delete event;
        return;
    }
    QCoreApplication::sendEvent(receiver, event);
}
