#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"

// The cut tool, which makes each closed contour selected a cut along it, outside or inside (key Q
// switches). So far it shows its hint for the side while its state is active; the side keeps
// its value from one activation to the next.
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
    // The hint for the side the cut is on.
    QString modeHint() const;

    bool outside = true;
};
