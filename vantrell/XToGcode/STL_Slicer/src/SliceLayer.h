#pragma once

#include <clipper.hpp>
#include <vector>

namespace STLSlicerN {

// Polygons hold integer points in thousandths of a millimetre.
constexpr int UnitsPerMm = 1000;

// What the cutter does at a layer.
enum LayerKind : int {
    // An extra roughing layer every cutter diameter: one ring at half the diameter, closed.
    DiameterRough = 0,
    // A finishing layer: one ring at half the diameter, kept only inside the finishing areas,
    // as open paths.
    Finish = 1,
    // Rings from half the diameter inward until the region is used up, closed.
    Rough = 2,
};

// Connected inclined faces, finished by layers within their height range.
struct FinishArea
{
    float zMax = 0;
    float zMin = 0;
    // The boundary loops in 1/1000 mm, grown by 0.52 cutter diameters.
    ClipperLib::Paths outline;
};

// One machining layer.
struct SliceLayer
{
    int kind = Rough;
    // Millimetres, mesh coordinates.
    float z = 0;
    // For a finishing layer: every finishing area whose height range holds z.
    std::vector<const FinishArea*> areas;
};

} // namespace STLSlicerN
