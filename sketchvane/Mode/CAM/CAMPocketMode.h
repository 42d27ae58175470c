#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"
#include "sketchvane/base/GcodePolygon.h"

#include <vector>

// The pocket tool, which gathers every closed contour selected in one activation into one pocket.
// So far it shows its hint while its state is active.
class CAMPocketMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMPocketMode();

public Q_SLOTS:
    void active();
    void deactivate();
    // The paths the selector delivers; operations from them arrive with the CAM operations.
    void addPolygon(GcodePolygon polygon);
    void addPolygons(std::vector<GcodePolygon> polygons);
};
