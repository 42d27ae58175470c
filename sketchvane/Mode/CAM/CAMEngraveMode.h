#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"
#include "sketchvane/base/GcodePolygon.h"

#include <memory>
#include <vector>

class GcodeEngrave;

// The engrave tool: every path selected in one activation, open or closed, goes into one
// engraving, which takes the layer and cutter current at the last addition and is calculated
// after each. Leaving the tool files it with the CAM container; an activation without a path
// files nothing.
class CAMEngraveMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMEngraveMode();
    ~CAMEngraveMode() override;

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
    // The engraving being gathered, stamped afresh; null without a layer and a cutter.
    GcodeEngrave* stampedGcode();

    std::unique_ptr<GcodeEngrave> currentGcode;
};
