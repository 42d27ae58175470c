/*
 * Turns the cross-sections of a mesh into the cutter's paths for each layer. The slices are united
 * into one silhouette, which is grown into an outline to mill and a wider band that bounds the
 * work. Each slice is taken out of the band, and the areas left are intersected from the highest
 * slice down, so a layer clears only what is open from above. Pool threads then fill these regions
 * with inward offsets, one task per layer, each writing its own entry of the results. Facing paths
 * are made separately from the outline, so they need a completed run first.
 */
#include "vantrell/XToGcode/STL_Slicer/src/Cutter.h"

#include "vantrell/XToGcode/STL_Slicer/src/MeshLog.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <exception>

namespace STLSlicerN {

namespace {

// Shares of the cutter diameter.
constexpr float firstRingShare = 0.5f;   // the first ring: the cutter's edge touches the boundary
// For a 6 mm cutter this outline runs 3.42 mm from the silhouette, 0.42 mm outside the first
// ring's distance.
constexpr float outerOutlineShare = 0.57f;
// Where a slice fills the silhouette, the gap to the band is 0.9 diameters wide. Half a diameter
// taken off both sides needs 1.0, so no ring fits along such a wall and only the outline cuts
// there.
constexpr float bandShare = 0.9f;
// Corners closer than this (1/1000 mm) to their neighbours or to the line through them are
// dropped from the result of every Boolean operation.
constexpr double cleanDistance = 5;

// One line of the log (layer tasks log side by side).
void cutterSays(const std::string& text)
{
    meshLog([&text](std::ostream& out) { out << text; });
}

// Both inputs are closed polygons read by the even-odd rule, so their direction does not matter
// and a contour inside another is a hole.
ClipperLib::Paths clip(const ClipperLib::Paths& subject, const ClipperLib::Paths& clipPaths, ClipperLib::ClipType type)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clipPaths, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(type, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    // Slices a hundredth of a millimetre apart differ by slivers: without cleaning, every union
    // and intersection keeps their corners, and the silhouette and the work regions of a mesh
    // with many layers grow into thousands of near-duplicate points that each later operation
    // has to join again.
    ClipperLib::CleanPolygons(result, cleanDistance);
    return result;
}

} // namespace

// Set both before run(); either may be empty. They are called from pool threads as well, several
// at a time, so they must bear concurrent calls.
void Cutter::setControl(StopCheck stop, LayerProgress progress)
{
    stopCheck = std::move(stop);
    layerProgress = std::move(progress);
}

// The answer sticks: after the first yes the check is not asked again, and every loop and every
// waiting layer task sees the stop.
bool Cutter::stopAsked()
{
    if (!stopped && stopCheck && stopCheck())
        stopped = true;
    return stopped;
}

int Cutter::poolSize(int idealThreads)
{
    // Three quarters of the processors, rounded down: 8 give 6 threads. A single one would give 0,
    // so the floor of 1 keeps the pool working.
    return std::max(1, int(idealThreads * 0.75));
}

// Contours and layers must pair up by index, lowest slice first. Results come out in the opposite
// order, highest layer first. False means bad input, a stop, or a failure in any layer.
bool Cutter::run(const std::vector<ClipperLib::Paths>& contours, const CutterParams& newParams,
                 std::vector<SliceLayer>& layers)
{
    layerList = &layers;
    // From here to the second reversal layers[k] belongs to regions[k]. Every way out passes that
    // second reversal, so the caller gets its own order back.
    std::reverse(layers.begin(), layers.end());
    cutterSays("start calculation ");
    params = newParams;
    outline.clear();
    band.clear();
    clipRegions.clear();
    regions.clear();
    layerResults.clear();
    layerFailed = false;
    layersDone = 0;
    stopped = false;
    // Without a positive diameter and step the rings would never run out.
    bool ok = params.diameter > 0 && params.stepOver > 0 && !contours.empty() && contours.size() == layers.size();
    try {
        ok = ok && outlineSilhouette(contours);
        if (ok) {
            cutterSays("calculate Clips ");
            for (const ClipperLib::Paths& slice : contours) {
                if (stopAsked())
                    break;
                // The band encloses the slice, so the exclusive-or is the band less the material,
                // with the slice's holes left open.
                clipRegions.push_back(clip(slice, band, ClipperLib::ctXor));
            }
            ok = !stopped;
        }
        if (ok) {
            cutterSays("create Blueprints ");
            regions.push_back(clipRegions.back());
            // With three slices, regions 0, 1 and 2 are clip 2, clips 2 and 1, and clips 2, 1 and
            // 0 together. Material under an overhang thus stays closed to the cutter. A single
            // slice skips the loop.
            for (std::size_t i = clipRegions.size() - 1; i-- > 0 && !stopAsked();) {
                cutterSays("blueprint: " + std::to_string(i));
                regions.push_back(clip(regions.back(), clipRegions[i], ClipperLib::ctIntersection));
            }
            // Sized before any task starts: the tasks write their elements without a lock, so the
            // vector must not grow meanwhile.
            layerResults.assign(regions.size(), {});
            cutterSays("start Gcode generation ");
            QThreadPool pool;
            pool.setMaxThreadCount(threadCount > 0 ? threadCount : poolSize(QThread::idealThreadCount()));
            for (std::size_t k = 0; k < regions.size(); ++k)
                pool.start([this, k] { cutLayer(k); });
            // The tasks read the regions and the reversed layers, so all must have ended before
            // the order is turned back.
            pool.waitForDone();
            cutterSays("Gcode generation done");
            ok = !stopped;
        }
    } catch (const std::exception& e) {
        cutterSays(std::string("Cutter failed: ") + e.what());
        ok = false;
    }
    std::reverse(layers.begin(), layers.end());
    return ok && !layerFailed;
}

double Cutter::outlineReach(float diameter)
{
    // In millimetres, not path units. A sharp mitred corner can reach farther, up to twice this
    // distance under the mitre limit of 2.
    return double(diameter * outerOutlineShare);
}

bool Cutter::outlineSilhouette(const std::vector<ClipperLib::Paths>& contours)
{
    cutterSays("start calculation Outline");
    ClipperLib::Paths silhouette = contours.front();
    cutterSays("max" + std::to_string(contours.size()));
    for (std::size_t i = 1; i < contours.size(); ++i) {
        if (stopAsked())
            return false;
        cutterSays(std::to_string(i));
        ClipperLib::Paths united = clip(silhouette, contours[i], ClipperLib::ctUnion);
        if (united.empty()) {
            cutterSays("Cutter Outline Fail");
            return false;
        }
        cutterSays("Cur outline" + std::to_string(silhouette.size()) + " " + std::to_string(united.size()));
        silhouette = std::move(united);
    }
    cutterSays("Gen special outlines" + std::to_string(silhouette.size()));
    ClipperLib::ClipperOffset grow(2, 0.25);
    grow.AddPaths(silhouette, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    const float d = params.diameter;
    // Each Execute offsets the silhouette itself, not the result of the call before, so the three
    // distances do not add up.
    grow.Execute(outline, double(d * firstRingShare) * UnitsPerMm);
    cutterSays("Gen special outlines 1");
    ClipperLib::Paths outer;
    grow.Execute(outer, double(d * outerOutlineShare) * UnitsPerMm);
    // The program writer goes through a layer's paths from last to first, so the outer loop is
    // milled before the one that touches the part.
    outline.insert(outline.end(), outer.begin(), outer.end());
    grow.Execute(band, double(d * bandShare) * UnitsPerMm);
    cutterSays("Gen special outlines2");
    cutterSays("Gen special outlines3");
    cutterSays("Outline Size " + std::to_string(outline.size()));
    // Without a band every clip region would be the part's own cross-section.
    if (band.empty()) {
        cutterSays("Cutter Outline Fail");
        return false;
    }
    return true;
}

void Cutter::cutLayer(std::size_t k)
{
    // An exception must not leave a pool task. A failed layer is only marked here; the others run
    // on, and run() reports the failure at the end.
    try {
        if (stopAsked())
            return;
        cutterSays("Layer " + std::to_string(k));
        ClipperLib::Clipper normalise;
        normalise.AddPaths(regions[k], ClipperLib::ptSubject, true);
        ClipperLib::Paths region;
        // Exclusive-or with nothing keeps the area but resolves crossings and gives outer
        // boundaries and holes opposite directions, which the offset relies on.
        normalise.Execute(ClipperLib::ctXor, region, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        ClipperLib::ClipperOffset rings(2, 0.25);
        rings.AddPaths(region, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        cutRings(k, rings);
        // Counts layers in the order they finish, which need not be the order of k.
        if (layerProgress)
            layerProgress(++layersDone, int(regions.size()));
    } catch (const std::exception& e) {
        cutterSays("Layer " + std::to_string(k) + " failed: " + e.what());
        layerFailed = true;
    }
}

void Cutter::cutRings(std::size_t k, ClipperLib::ClipperOffset& rings)
{
    const SliceLayer& layer = (*layerList)[k];
    const float d = params.diameter;
    // Negative, so the region shrinks: 3 mm on every side for a 6 mm cutter. A region too narrow
    // for that yields no ring, and the layer's entry stays empty.
    double delta = double(float(-firstRingShare * d * UnitsPerMm));
    ClipperLib::Paths ring;
    rings.Execute(ring, delta);
    if (ring.empty())
        return;
    switch (layer.kind) {
    case DiameterRough:
        layerResults[k] = {ring};
        break;
    case Finish: {
        // Run each ring all the way round as an open line, and keep its pieces inside the
        // finishing areas.
        for (ClipperLib::Path& path : ring)
            path.push_back(path.front());
        ClipperLib::Clipper clipper;
        clipper.AddPaths(ring, ClipperLib::ptSubject, false);
        for (const FinishArea* area : layer.areas)
            clipper.AddPaths(area->outline, ClipperLib::ptClip, true);
        // Clipper returns open lines only through a PolyTree. With the positive rule overlapping
        // areas count as one, while an outline that winds negatively encloses nothing by itself.
        ClipperLib::PolyTree tree;
        clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftPositive, ClipperLib::pftPositive);
        ClipperLib::Paths pieces;
        for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext())
            pieces.push_back(node->Contour);
        layerResults[k] = {pieces};
        break;
    }
    case Rough: {
        // Each ring is an offset of the region itself: 0.5, 0.57, 0.87, 1.17 … diameters inside.
        std::vector<ClipperLib::Paths>& groups = layerResults[k];
        // Only the first step may differ. For 6 mm and steps of 0.07 and 0.3 the insets are 3,
        // 3.42 and 5.22 mm.
        float share = params.splitFirstRing ? params.firstStep : params.stepOver;
        while (!ring.empty() && !stopAsked()) {
            groups.push_back(std::move(ring));
            const double step = double(share) * double(d) * UnitsPerMm;
            // A step of zero would produce the same ring for ever.
            if (!(step > 0))
                break;
            delta -= step;
            share = params.stepOver;
            ring.clear();
            rings.Execute(ring, delta);
        }
        break;
    }
    default:
        break;
    }
}

void Cutter::planSurface()
{
    cutterSays("calculate PlanSurface ");
    facing.clear();
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(outline, ClipperLib::ptSubject, true);
        ClipperLib::PolyTree tree;
        clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        // The outline with the most holes; on ties the first.
        const ClipperLib::PolyNode* chosen = nullptr;
        for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
            if (!chosen || node->ChildCount() > chosen->ChildCount())
                chosen = node;
        }
        if (!chosen)
            return;
        // Only this contour is used, not its children, so facing runs straight across the holes.
        facing.push_back(chosen->Contour);
        // Rings a step-over apart, as coarsely rounded as the library allows.
        ClipperLib::ClipperOffset rings(2, 1e12);
        rings.AddPath(chosen->Contour, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        const double step = -double(params.stepOver) * double(params.diameter) * UnitsPerMm;
        if (!(step < 0))
            return;
        // At 6 mm and a step-over of 0.3 the rings lie 1.8 mm apart. A square 60 mm wide gets 16
        // of them; the 17th, 30.6 mm in, is empty and ends the loop.
        for (int k = 1;; ++k) {
            ClipperLib::Paths ring;
            rings.Execute(ring, k * step);
            if (ring.empty())
                break;
            facing.insert(facing.end(), ring.begin(), ring.end());
        }
    } catch (const std::exception& e) {
        cutterSays(std::string("PlanSurface failed: ") + e.what());
        // Half a set of rings would leave part of the block standing, so a failure leaves no
        // facing paths at all.
        facing.clear();
    }
}

} // namespace STLSlicerN
