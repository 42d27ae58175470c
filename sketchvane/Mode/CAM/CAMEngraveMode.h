#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"
#include "sketchvane/base/GcodePolygon.h"

#include <vector>

// The engrave tool, which gathers every path selected in one activation into one engraving. So far
// it shows its hint while its state is active.
class CAMEngraveMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMEngraveMode();

public Q_SLOTS:
    void active();
    void deactivate();
    // The paths the selector delivers; operations from them arrive with the CAM operations.
    void addPolygon(GcodePolygon polygon);
    void addPolygons(std::vector<GcodePolygon> polygons);
};
