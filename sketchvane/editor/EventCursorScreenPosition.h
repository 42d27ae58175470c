#pragma once

#include "sketchvane/editor/UserBaseEvent.h"

// Where the cursor is, in widget pixels of the view: sent ahead of every mouse and wheel event.
class EventCursorScreenPosition : public UserBaseEvent
{
public:
    EventCursorScreenPosition(int x, int y) : UserBaseEvent(UserEventId::CursorPosition), x(x), y(y) {}

    int x;
    int y;
};
