#pragma once

// The stages after loading, run on whatever a fuzzed file gave: slice heights, layer planning and
// slicing, with steps scaled to the mesh so that the number of layers stays small.
#include "vantrell/XToGcode/STL_Slicer/src/Mesh.h"
#include "vantrell/XToGcode/STL_Slicer/src/Slicer.h"


inline void runMeshStages(STLSlicerN::Mesh& mesh)
{
    if (mesh.vertices.empty())
        return;
    float low = mesh.vertices.front()->z;
    float high = low;
    for (const STLSlicerN::Vertex* v : mesh.vertices) {
        low = std::min(low, v->z);
        high = std::max(high, v->z);
    }
    const float height = high - low;
    if (!(height / 64 > 0))
        return;
    STLSlicerN::SliceSettings settings;
    settings.depthStep = height / 7;
    settings.finishStep = height / 16;
    settings.cutter.diameter = height / 9;
    settings.maxDepth = height;
    settings.meshHeight = height;
    settings.bounds = mesh.computeSliceHeights(settings.depthStep);
    settings.sliceHeights = mesh.sliceHeights;
    STLSlicerN::Slicer slicer;
    slicer.prepare(&mesh, settings);
    slicer.slice();
}
