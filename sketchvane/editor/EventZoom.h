#pragma once

#include "sketchvane/editor/UserBaseEvent.h"

// One zoom step about the cursor (widget pixels): direction +1 in, -1 out.
class EventZoom : public UserBaseEvent
{
public:
    EventZoom(int x, int y, int direction) : UserBaseEvent(UserEventId::Zoom), x(x), y(y), direction(direction) {}

    int x;
    int y;
    int direction;
};
