#pragma once

#include "sketchvane/Mode/CAM/CAMPocketMode.h"
#include "sketchvane/editor/states/CAMToolState.h"

// The pocket tool: the closed contours selected go into one pocket.
class CAMPocketState : public CAMToolState
{
    Q_OBJECT
public:
    explicit CAMPocketState(QState* parent);

    CAMPocketMode* getMode() { return &mode; }

private:
    CAMPocketMode mode;
};
