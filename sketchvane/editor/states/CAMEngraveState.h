#pragma once

#include "sketchvane/Mode/CAM/CAMEngraveMode.h"
#include "sketchvane/editor/states/CAMToolState.h"

// The engrave tool: every path selected goes into one engraving.
class CAMEngraveState : public CAMToolState
{
    Q_OBJECT
public:
    explicit CAMEngraveState(QState* parent);

    CAMEngraveMode* getMode() { return &mode; }

private:
    CAMEngraveMode mode;
};
