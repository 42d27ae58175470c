/*
 * Gathers the paths of one activation in currentGcode until deactivate files them as one
 * engraving. Each addition goes through stampedGcode, which makes the engraving on first use, and
 * ends with a recalculation. Until it is filed, render draws the engraving as a preview.
 */
#include "sketchvane/Mode/CAM/CAMEngraveMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/GcodeEngrave.h"

CAMEngraveMode::CAMEngraveMode() = default;

CAMEngraveMode::~CAMEngraveMode() = default;

void CAMEngraveMode::active()
{
    appear(tr("<p><strong>Gravieren</strong> </p>"));
    if (camMode)
        camMode->showLayerSelection();
    currentGcode.reset();
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::active";
}

void CAMEngraveMode::deactivate()
{
    showHint(QString());
    // The release leaves currentGcode null, so the reset below destroys only an engraving that had
    // no container to go to.
    if (currentGcode && camMode)
        camMode->addGcode(currentGcode.release());
    currentGcode.reset();
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::deactivate";
    disappear();
    if (camMode)
        camMode->showAllLayers();
}

GcodeEngrave* CAMEngraveMode::stampedGcode()
{
    // Asked at every addition, not just the first: without a layer or cutter the new paths are
    // left out, while the engraving gathered so far stays as it is.
    if (!layerAndCutterChosen())
        return nullptr;
    if (!currentGcode)
        currentGcode = std::make_unique<GcodeEngrave>();
    camMode->initGcode(currentGcode.get());
    return currentGcode.get();
}

void CAMEngraveMode::addPolygon(GcodePolygon polygon)
{
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::addPolygon" << polygon.size();
    if (GcodeEngrave* engraving = stampedGcode()) {
        engraving->addPolygon(polygon);
        engraving->calculate();
    }
}

void CAMEngraveMode::addPolygons(std::vector<GcodePolygon> polygons)
{
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::addPolygons" << polygons.size();
    if (GcodeEngrave* engraving = stampedGcode()) {
        engraving->addPolygons(polygons);
        engraving->calculate();
    }
}

void CAMEngraveMode::render(QPainter* painter)
{
    if (currentGcode)
        currentGcode->render(painter);
}

void CAMEngraveMode::drawingReset()
{
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::drawingReset" << (currentGcode != nullptr);
    currentGcode.reset();
}
