#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"
#include "sketchvane/base/GcodePolygon.h"

#include <memory>
#include <vector>

class GcodePocket;

// The pocket tool: every closed contour selected in one activation goes into one pocket, which
// keeps the layer and cutter current when it was made and is calculated after each selection.
// Leaving the tool files it with the CAM container; open paths and paths of fewer than three
// points are passed over, and an activation without a contour files nothing.
class CAMPocketMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMPocketMode();
    ~CAMPocketMode() override;

    void render(QPainter* painter) override;

public Q_SLOTS:
    void addPolygon(GcodePolygon polygon);
    void addPolygons(std::vector<GcodePolygon> polygons);
    void active();
    void deactivate();

protected:
    // The operation gathered so far points to a layer and a cutter that are about to go: it is
    // dropped, unfiled.
    void drawingReset() override;

private:
    // Adds a closed contour to the pocket, made and stamped first when there is none; false for
    // a path that is no contour, or without a layer and a cutter.
    bool gather(const GcodePolygon& polygon);

    std::unique_ptr<GcodePocket> currentGcode;
};
