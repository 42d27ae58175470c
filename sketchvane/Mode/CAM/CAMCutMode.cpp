#include "sketchvane/Mode/CAM/CAMCutMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/GcodeCut.h"

namespace {

// A contour to cut along: at least three points, the last one repeating the first.
bool cuttable(const GcodePolygon& polygon)
{
    return polygon.size() >= 3 && polygon.isClosed();
}

} // namespace

CAMCutMode::CAMCutMode() = default;

CAMCutMode::~CAMCutMode() = default;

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
    currentGcode.reset();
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

bool CAMCutMode::cut(const GcodePolygon& polygon)
{
    if (!cuttable(polygon) || !layerAndCutterChosen())
        return false;
    if (!currentGcode)
        currentGcode = std::make_unique<GcodeCut>();
    camMode->initGcode(currentGcode.get());
    currentGcode->outside = outside;
    currentGcode->addPolygon(polygon);
    currentGcode->calculate();
    camMode->addGcode(currentGcode.release());
    return true;
}

void CAMCutMode::addPolygon(GcodePolygon polygon)
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::addPolygon" << polygon.size();
    cut(polygon);
}

void CAMCutMode::addPolygons(std::vector<GcodePolygon> polygons)
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::addPolygons" << polygons.size();
    for (const GcodePolygon& polygon : polygons)
        if (!cut(polygon))
            return;
}

void CAMCutMode::render(QPainter* painter)
{
    if (currentGcode)
        currentGcode->render(painter);
}
