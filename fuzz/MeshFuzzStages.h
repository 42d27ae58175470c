#pragma once

// The stages after loading, run on whatever a fuzzed file gave: slice heights, layer planning and
// slicing, with steps scaled to the mesh so that the number of layers stays small.
#include "vantrell/XToGcode/STL_Slicer/src/Mesh.h"
#include "vantrell/XToGcode/STL_Slicer/src/Slicer.h"

#include <iostream>
#include <sstream>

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

// Diagnostics are printed on standard output; a fuzzer keeps them out of its own log.
struct QuietStdout
{
    QuietStdout() : old(std::cout.rdbuf(sink.rdbuf())) {}
    ~QuietStdout() { std::cout.rdbuf(old); }
    std::ostringstream sink;
    std::streambuf* old;
};
