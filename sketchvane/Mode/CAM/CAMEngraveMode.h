#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"

// The engrave tool: every path selected in one activation goes into one engraving, handed over when
// the tool is left.
class CAMEngraveMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMEngraveMode();

public Q_SLOTS:
    void active();
    void deactivate();
};
