#pragma once

#include "sketchvane/Mode/CAM/CAMTabMode.h"
#include "sketchvane/editor/states/CAMToolState.h"

// The holding-tab tool: paths picked on the cuts' tab graphs get tabs.
class CAMTabState : public CAMToolState
{
    Q_OBJECT
public:
    explicit CAMTabState(QState* parent);

    CAMTabMode* getMode() { return &mode; }

private:
    CAMTabMode mode;
};
