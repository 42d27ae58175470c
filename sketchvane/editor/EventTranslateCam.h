#pragma once

#include "sketchvane/editor/UserBaseEvent.h"

// An arrow key pressed or released: the pan step of one direction (1 left, 2 right, 3 up,
// 4 down) in pixels per tick; 0 when the key is released.
class EventTranslateCam : public UserBaseEvent
{
public:
    enum Direction : int { Left = 1, Right = 2, Up = 3, Down = 4 };

    // Note the order: the step comes first, unlike the fields.
    EventTranslateCam(int step, int direction, bool startTimer)
        : UserBaseEvent(UserEventId::TranslateCam), startTimer(startTimer), direction(direction), step(step)
    {
    }

    bool startTimer;
    int direction;
    int step;
};
