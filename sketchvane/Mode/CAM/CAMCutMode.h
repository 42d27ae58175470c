#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"

// The cut tool: each closed contour selected becomes a cut along it, outside or inside (key Q
// switches). The outside flag keeps its value from one activation to the next.
class CAMCutMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMCutMode();

    bool isOutside() const { return outside; }

public Q_SLOTS:
    void changeMode();
    void active();
    void deactivate();

private:
    void showModeHint();

    bool outside = true;
};
