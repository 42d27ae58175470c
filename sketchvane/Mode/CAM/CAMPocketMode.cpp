/*
 * Gathers the closed contours of one activation in currentGcode until deactivate files them as one
 * pocket. Both slots send their paths through gather, which filters them and makes the pocket when
 * the first usable one arrives, and then recalculate. Until it is filed, render draws the pocket
 * as a preview.
 */
#include "sketchvane/Mode/CAM/CAMPocketMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/GcodePocket.h"

CAMPocketMode::CAMPocketMode() = default;

CAMPocketMode::~CAMPocketMode() = default;

void CAMPocketMode::active()
{
    appear(tr("<p><strong>Tasche</strong> </p>"));
    if (camMode)
        camMode->showLayerSelection();
    currentGcode.reset();
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::active";
}

void CAMPocketMode::deactivate()
{
    showHint(QString());
    if (currentGcode && camMode)
        camMode->addGcode(currentGcode.release());
    currentGcode.reset();
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::deactivate";
    disappear();
    if (camMode)
        camMode->showAllLayers();
}

bool CAMPocketMode::gather(const GcodePolygon& polygon)
{
    if (polygon.size() < 3 || !polygon.isClosed())
        return false;
    // Layer and cutter are needed only to make the pocket; later contours join it under the stamp
    // it already has.
    if (!currentGcode) {
        if (!layerAndCutterChosen())
            return false;
        currentGcode = std::make_unique<GcodePocket>();
        camMode->initGcode(currentGcode.get());
    }
    currentGcode->addPolygon(polygon);
    return true;
}

void CAMPocketMode::addPolygon(GcodePolygon polygon)
{
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::addPolygon" << polygon.size();
    // True from gather means that currentGcode exists.
    if (gather(polygon))
        currentGcode->calculate();
}

void CAMPocketMode::addPolygons(std::vector<GcodePolygon> polygons)
{
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::addPolygons" << polygons.size();
    for (const GcodePolygon& polygon : polygons)
        gather(polygon);
    // One calculation for the whole batch. It also runs when no new path was usable but a pocket
    // from an earlier selection exists.
    if (currentGcode) {
        qCDebug(lcSketchvaneCam) << "CAMPocketMode::calculate";
        currentGcode->calculate();
    }
}

void CAMPocketMode::render(QPainter* painter)
{
    if (currentGcode)
        currentGcode->render(painter);
}

void CAMPocketMode::drawingReset()
{
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::drawingReset" << (currentGcode != nullptr);
    currentGcode.reset();
}
