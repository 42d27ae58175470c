/*
 * Turns each selected closed contour into a cut operation of its own. Both slots build stamped
 * cuts through newCut and pass them to fileCuts, which calculates the whole batch before it hands
 * the cuts to the container. Nothing is gathered between calls, so deactivate has nothing left to
 * file.
 */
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
    // Reaches only cuts made from now on, because newCut copies the flag into each cut.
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

std::unique_ptr<GcodeCut> CAMCutMode::newCut(const GcodePolygon& polygon)
{
    // The contour is tested first, so an open path is refused without the hint and the dialog that
    // layerAndCutterChosen brings up.
    if (!cuttable(polygon) || !layerAndCutterChosen())
        return nullptr;
    auto cut = std::make_unique<GcodeCut>();
    camMode->initGcode(cut.get());
    cut->outside = outside;
    cut->addPolygon(polygon);
    return cut;
}

void CAMCutMode::fileCuts(std::vector<std::unique_ptr<GcodeCut>> cuts)
{
    // Plain pointers for the two calculations; the cuts are still owned by the unique_ptrs until
    // the release below.
    std::vector<GcodeCut*> calculating;
    calculating.reserve(cuts.size());
    for (const auto& cut : cuts)
        calculating.push_back(cut.get());
    GcodeCut::calculateEach(calculating);
    GcodeCut::makeTabPathsOfEach(calculating);
    for (auto& cut : cuts)
        camMode->addGcode(cut.release());
}

void CAMCutMode::addPolygon(GcodePolygon polygon)
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::addPolygon" << polygon.size();
    std::vector<std::unique_ptr<GcodeCut>> cuts;
    if (auto cut = newCut(polygon))
        cuts.push_back(std::move(cut));
    fileCuts(std::move(cuts));
}

void CAMCutMode::addPolygons(std::vector<GcodePolygon> polygons)
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::addPolygons" << polygons.size();
    std::vector<std::unique_ptr<GcodeCut>> cuts;
    for (const GcodePolygon& polygon : polygons) {
        auto cut = newCut(polygon);
        // Of three polygons with an open second one, only the first is cut. Going on without a
        // layer or cutter would ask for them again at each further contour.
        if (!cut)
            break;
        cuts.push_back(std::move(cut));
    }
    fileCuts(std::move(cuts));
}
