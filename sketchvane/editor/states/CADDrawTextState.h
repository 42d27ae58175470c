#pragma once

#include "sketchvane/editor/states/CADToolState.h"

// The text tool's gesture: the first left press lays the text (startText), the second places it
// (nextPoint); further presses do nothing until a right press returns to idle.
class CADDrawTextState : public CADToolState
{
    Q_OBJECT
public:
    explicit CADDrawTextState(QState* parent);

Q_SIGNALS:
    void startText();
    void nextPoint();
};
