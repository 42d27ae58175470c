#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"
#include "sketchvane/base/GcodePolygon.h"

#include <memory>
#include <vector>

class GcodeCut;

// The cut tool: every closed contour selected becomes a cut of its own along it, outside or
// inside (key Q switches; the side keeps its value from one activation to the next), stamped
// with the current layer and cutter, calculated and filed with the CAM container at once.
// Open paths and paths of fewer than three points are not used.
class CAMCutMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMCutMode();
    ~CAMCutMode() override;

    bool isOutside() const { return outside; }

public Q_SLOTS:
    void addPolygon(GcodePolygon polygon);
    // The cuts of the polygons up to the first one that cannot be cut, filed in order.
    void addPolygons(std::vector<GcodePolygon> polygons);
    void changeMode();
    void active();
    void deactivate();

private:
    // The hint for the side the cut is on.
    QString modeHint() const;
    // The cut of one closed contour, stamped and on its side, not calculated; none for a contour
    // that cannot be cut, or without a layer and a cutter.
    std::unique_ptr<GcodeCut> newCut(const GcodePolygon& polygon);
    // Calculates the cuts and their tab paths side by side, then files them in order.
    void fileCuts(std::vector<std::unique_ptr<GcodeCut>> cuts);

    bool outside = true;
};
