#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"
#include "sketchvane/base/GcodePolygon.h"

#include <vector>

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
    // The paths the selector delivers; operations from them arrive with the CAM operations.
    void addPolygon(GcodePolygon polygon);
    void addPolygons(std::vector<GcodePolygon> polygons);

private:
    // The hint for the side the cut is on.
    QString modeHint() const;

    bool outside = true;
};
