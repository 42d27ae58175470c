#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"

// The pocket tool: every closed contour selected in one activation goes into one pocket, handed
// over when the tool is left.
class CAMPocketMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMPocketMode();

public Q_SLOTS:
    void active();
    void deactivate();
};
