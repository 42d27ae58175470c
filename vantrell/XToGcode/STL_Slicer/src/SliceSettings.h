#pragma once

#include "vantrell/XToGcode/STL_Slicer/src/MeshElements.h"

#include <vector>

namespace STLSlicerN {

// The flat cutter and how the roughing rings step inward.
struct CutterParams
{
    // The second ring lies only firstStep × diameter inside the first.
    bool splitFirstRing = true;
    float diameter = 0;
    // Distance between rings, as a share of the diameter.
    float stepOver = 0.3f;
    float firstStep = 0.07f;
};

// What the mesh job hands to the layer planner. Millimetres throughout.
struct SliceSettings
{
    float meshHeight = 0;
    // The largest distance between finishing layers.
    float finishStep = 0;
    // The roughing step.
    float depthStep = 0;
    // How deep below the mesh's top the job may cut.
    float maxDepth = 0;
    CutterParams cutter;
    // The mesh's slice heights (the roughing heights), ascending.
    std::vector<float> sliceHeights;
    MeshBounds bounds;
};

} // namespace STLSlicerN
