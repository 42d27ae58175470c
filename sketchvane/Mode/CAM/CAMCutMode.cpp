#include "sketchvane/Mode/CAM/CAMCutMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"

CAMCutMode::CAMCutMode() = default;

void CAMCutMode::changeMode()
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::changeMode";
    outside = !outside;
    showHint(modeHint());
}

void CAMCutMode::active()
{
    appear(modeHint());
    if (camMode)
        camMode->showLayerSelection();
    qCDebug(lcSketchvaneCam) << "CAMCutMode::active";
}

void CAMCutMode::deactivate()
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::deactivate";
    disappear();
    if (camMode)
        camMode->showAllLayers();
}

QString CAMCutMode::modeHint() const
{
    return outside ? tr("<p><strong>Ausschneiden:</strong> außen   &nbsp;   Taste Q:innen</p>")
                   : tr("<p><strong>Ausschneiden:</strong> innen   &nbsp;   Taste Q:außen</p>");
}

void CAMCutMode::addPolygon(GcodePolygon polygon)
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::addPolygon" << polygon.size();
}

void CAMCutMode::addPolygons(std::vector<GcodePolygon> polygons)
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::addPolygons" << polygons.size();
}
