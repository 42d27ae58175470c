#include "sketchvane/Mode/CAM/CAMPocketMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"

CAMPocketMode::CAMPocketMode() = default;

void CAMPocketMode::active()
{
    appear(tr("<p><strong>Tasche</strong> </p>"));
    if (camMode)
        camMode->showLayerSelection();
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::active";
}

void CAMPocketMode::deactivate()
{
    disappear();
    if (camMode)
        camMode->showAllLayers();
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::deactivate";
}

void CAMPocketMode::addPolygon(GcodePolygon polygon)
{
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::addPolygon" << polygon.size();
}

void CAMPocketMode::addPolygons(std::vector<GcodePolygon> polygons)
{
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::addPolygons" << polygons.size();
}
