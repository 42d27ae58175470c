#pragma once

#include "sketchvane/Mode/CAM/CAMCutMode.h"
#include "sketchvane/editor/states/CAMToolState.h"

// The cut tool: closed contours selected become cuts along them; Q switches between outside and inside.
class CAMCutState : public CAMToolState
{
    Q_OBJECT
public:
    explicit CAMCutState(QState* parent);

    CAMCutMode* getMode() { return &mode; }

private:
    CAMCutMode mode;
};
