#pragma once

#include "sketchvane/base/GcodePolygon.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/DialogSelectLayerAndCutter.h"
#include "sketchvane/model/StrukturGraph.h"

#include <memory>
#include <vector>

namespace Bench {

// An end mill for wood with tool number nr + 1, 12,000 rpm, 800 mm/min, 1 mm per pass.
DMFraeser endMill(int nr, double diameter);

// `count` closed contours of twelve lines and arcs from the drawing generator, laid out on a
// grid 40 mm apart, the same every time; the drawing counters are reset afterwards.
std::vector<GcodePolygon> generatedContours(int count);
// The graphs that generatedContours(count) takes its contours from, as drawing graphs numbered
// from 1, the same every time; the drawing counters are left after them.
std::vector<std::unique_ptr<StrukturGraph>> contourGraphs(int count);

// An operation on the contour, stamped with layer and cutter by number as the loader chooses
// them, calculated; not yet filed.
template <typename Operation>
Operation* made(CAMMode& cam, int layerNr, int cutterNr, const GcodePolygon& path)
{
    cam.getSelectDialog().externSelectLayerAndCutter(layerNr, cutterNr);
    auto* gcode = new Operation();
    cam.initGcode(gcode);
    gcode->addPolygon(path);
    gcode->calculate();
    return gcode;
}

// A CAM project as a user builds one, filed into the CAM side: `layers` layers from 0 to -3 mm,
// four cutters, `cuts` cut-outs with their tab paths (the contours of generatedContours, every
// other one outside) and `engravings` engravings of the same contours left open, spread over the
// layers and cutters in turn.
void fillCamSide(CAMMode& cam, int layers, int cuts, int engravings);
// The operations filed in all layers of the CAM side.
size_t operationsOf(const CAMMode& cam);

// Gives the global pool as many threads as the processors this program may use, as on a machine
// of that many, and prints both counts.
void poolOfAvailableProcessors();

} // namespace Bench
