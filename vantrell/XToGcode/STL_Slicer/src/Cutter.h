#pragma once

#include "vantrell/XToGcode/STL_Slicer/src/SliceLayer.h"
#include "vantrell/XToGcode/STL_Slicer/src/SliceSettings.h"

#include <atomic>
#include <clipper.hpp>
#include <functional>
#include <vector>

namespace STLSlicerN {

// Turns the contours of every layer into tool paths for a flat cutter coming from above, all in
// integer 1/1000 mm. The silhouette of the whole part (the union of all contours) gives two
// outline paths around the part and a band 0.9 diameters wide; at each layer the region that may
// be cleared is the band minus the part's cross-sections at that height and at every layer
// above it. Roughing layers fill their region with rings from half a diameter inward, extra
// roughing layers get one ring, finishing layers the pieces of that ring inside their finishing
// areas. The layers are cut in parallel on a pool of the cutter's own. Diagnostics go to the
// converters' log.
class Cutter
{
public:
    // Asked between steps, from any of the cutter's threads: true ends the run early.
    using StopCheck = std::function<bool()>;
    // Told from the layer tasks how many layers are cut, of how many.
    using LayerProgress = std::function<void(int done, int total)>;

    // max(1, int(0.75 × idealThreads)): the threads of the cutter's pool.
    static int poolSize(int idealThreads);
    // How far beyond the part's silhouette the paths of a cutter of `diameter` (mm) reach, in
    // millimetres: the outer outline runs there, and every other path lies inside it. Only the
    // outline's mitred corners reach farther from the silhouette's extent, up to twice as far.
    static double outlineReach(float diameter);

    // Computes everything up to the results and blocks until every layer is cut. `layers` is the
    // planner's list, one layer per contour list: reversed while the cutter works (top first),
    // restored afterwards. Returns false when no paths can be made: no contours, an empty
    // silhouette ("Cutter Outline Fail"), a diameter or step that is not greater than 0, or a
    // failure of the polygon library, or a stop asked for by the stop check.
    bool run(const std::vector<ClipperLib::Paths>& contours, const CutterParams& params, std::vector<SliceLayer>& layers);
    // The facing rings over the outline, for a block thicker than the mesh; after run.
    void planSurface();

    // The silhouette grown by 0.5 and by 0.57 diameters.
    const ClipperLib::Paths& outlinePaths() const { return outline; }
    // Per layer, top layer first: its path groups in the order they were made.
    const std::vector<std::vector<ClipperLib::Paths>>& results() const { return layerResults; }
    const ClipperLib::Paths& facingPaths() const { return facing; }
    // The cleared regions per layer, top layer first.
    const std::vector<ClipperLib::Paths>& workRegions() const { return regions; }

    // For tests: the number of pool threads instead of poolSize(ideal thread count) (0: that).
    void setThreadCount(int count) { threadCount = count; }
    // How a run is stopped early and reports its layers; both may be empty.
    void setControl(StopCheck stop, LayerProgress progress);
    // The last run ended because the stop check asked for it.
    bool wasStopped() const { return stopped; }

private:
    bool outlineSilhouette(const std::vector<ClipperLib::Paths>& contours);
    void cutLayer(std::size_t k);
    void cutRings(std::size_t k, ClipperLib::ClipperOffset& rings);

    ClipperLib::Paths outline;
    std::vector<std::vector<ClipperLib::Paths>> layerResults;
    ClipperLib::Paths facing;
    CutterParams params;
    ClipperLib::Paths band;
    std::vector<ClipperLib::Paths> clipRegions;
    std::vector<ClipperLib::Paths> regions;
    const std::vector<SliceLayer>* layerList = nullptr;
    int threadCount = 0;
    // Set by a layer task that the polygon library failed.
    std::atomic<bool> layerFailed{false};
    StopCheck stopCheck;
    LayerProgress layerProgress;
    std::atomic<int> layersDone{0};
    std::atomic<bool> stopped{false};
    // Asks the stop check and remembers a stop.
    bool stopAsked();
};

} // namespace STLSlicerN
