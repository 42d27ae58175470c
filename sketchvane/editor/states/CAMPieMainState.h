#pragma once

#include "sketchvane/editor/states/CAMPieState.h"

// The CAM main pie: "CAD", "Export", "Layer" and "Fräsen".
class CAMPieMainState : public CAMPieState
{
    Q_OBJECT
public:
    explicit CAMPieMainState(QState* parent);
};
