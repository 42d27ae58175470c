#include "sketchvane/Mode/CAM/CAMEngraveMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"

CAMEngraveMode::CAMEngraveMode() = default;

void CAMEngraveMode::active()
{
    appear(tr("<p><strong>Gravieren</strong> </p>"));
    if (camMode)
        camMode->showLayerSelection();
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::active";
}

void CAMEngraveMode::deactivate()
{
    disappear();
    if (camMode)
        camMode->showAllLayers();
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::deactivate";
}

void CAMEngraveMode::addPolygon(GcodePolygon polygon)
{
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::addPolygon" << polygon.size();
}

void CAMEngraveMode::addPolygons(std::vector<GcodePolygon> polygons)
{
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::addPolygons" << polygons.size();
}
