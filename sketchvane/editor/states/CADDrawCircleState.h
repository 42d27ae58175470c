#pragma once

#include "sketchvane/editor/states/CADToolState.h"

// The circle tool's gesture: three left presses give the first, second and third point, after
// which the tool is ready for the next circle; a right press before the third cancels. Q (39)
// switches the mode each time.
class CADDrawCircleState : public CADToolState
{
    Q_OBJECT
public:
    explicit CADDrawCircleState(QState* parent);

Q_SIGNALS:
    void startCircle();
    void secondPoint();
    void thirdPoint();
    void changeMode();
};
