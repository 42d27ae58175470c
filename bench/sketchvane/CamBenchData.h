#pragma once

#include "sketchvane/base/GcodePolygon.h"
#include "sketchvane/cam/DMFraeser.h"

#include <vector>

namespace Bench {

// An end mill for wood with tool number nr + 1, 12,000 rpm, 800 mm/min, 1 mm per pass.
DMFraeser endMill(int nr, double diameter);

// `count` closed contours of twelve lines and arcs from the drawing generator, laid out on a
// grid 40 mm apart, the same every time; the drawing counters are reset afterwards.
std::vector<GcodePolygon> generatedContours(int count);

} // namespace Bench
