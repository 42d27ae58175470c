#pragma once

#include "sketchvane/editor/states/CAMPieState.h"

// The CAM cut pie: "Gravieren", "Schneiden", "Pocket" and "Tab".
class CAMPieCutState : public CAMPieState
{
    Q_OBJECT
public:
    explicit CAMPieCutState(QState* parent);
};
