#pragma once

// A receiver of user events that writes each one down as text and deletes it, as the state
// machine host would take it over: "10(12,34)" for a cursor position, "1(12,34,+1)" for a zoom
// step, "6(-3,1)" for a pan step and direction, the bare id for the others.
#include "sketchvane/editor/EventCursorScreenPosition.h"
#include "sketchvane/editor/EventTranslateCam.h"
#include "sketchvane/editor/EventZoom.h"

#include <QObject>
#include <QStringList>

class EventRecorder : public QObject
{
public:
    // Takes what was written down so far.
    QStringList take()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }

    static QString describe(const UserBaseEvent& event)
    {
        switch (event.getId()) {
        case UserEventId::CursorPosition: {
            const auto& cursor = static_cast<const EventCursorScreenPosition&>(event);
            return QStringLiteral("10(%1,%2)").arg(cursor.x).arg(cursor.y);
        }
        case UserEventId::Zoom: {
            const auto& zoom = static_cast<const EventZoom&>(event);
            return QStringLiteral("1(%1,%2,%3)").arg(zoom.x).arg(zoom.y).arg(zoom.direction > 0 ? "+1" : "-1");
        }
        case UserEventId::TranslateCam: {
            const auto& pan = static_cast<const EventTranslateCam&>(event);
            return QStringLiteral("6(%1,%2%3)").arg(pan.step).arg(pan.direction).arg(pan.startTimer ? "" : ",no timer");
        }
        default:
            return QString::number(event.getId());
        }
    }

protected:
    bool event(QEvent* event) override
    {
        const UserBaseEvent* user = UserBaseEvent::from(event);
        if (!user)
            return QObject::event(event);
        events << describe(*user);
        delete user;
        return true;
    }

private:
    QStringList events;
};
