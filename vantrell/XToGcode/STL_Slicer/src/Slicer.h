#pragma once

#include "vantrell/XToGcode/STL_Slicer/src/SliceHelper.h"

#include <clipper.hpp>
#include <unordered_set>
#include <vector>

namespace STLSlicerN {

class Mesh;
struct HalfEdge;

// Cuts a mesh with one horizontal plane per planned layer and gives for each the outlines of
// the cross-section as integer polygons in 1/1000 mm (closed implicitly; a list may hold empty
// polygons). It owns the layer planner and runs it first. Diagnostics go to the converters' log.
class Slicer
{
public:
    Slicer() = default;
    virtual ~Slicer() = default;

    // Keeps the mesh (not owned) and plans its layers.
    void prepare(Mesh* mesh, const SliceSettings& settings);
    // Contours for every planned layer height, ascending.
    void slice();

    const std::vector<ClipperLib::Paths>& contours() const { return sliceContours; }
    SliceHelper& planner() { return layerPlanner; }
    const SliceHelper& planner() const { return layerPlanner; }

private:
    // Walks from `start` through the faces the plane crosses and returns the contour it draws.
    ClipperLib::Path contourFrom(HalfEdge* start, int sliceIndex, float z);
    // Whether the half-edge's edge meets the plane at z, and where (mm).
    static bool crossing(const HalfEdge* h, float z, float& x, float& y);
    void addPoint(ClipperLib::Path& contour, HalfEdge* h, int sliceIndex, float x, float y);

    SliceHelper layerPlanner;
    int scale = 1000;
    Mesh* mesh = nullptr;
    std::vector<ClipperLib::Paths> sliceContours;
    // The normal of the face the last added point left; a point is dropped when the face it
    // enters has this very normal.
    float lastNormal[3] = {0, 0, 0};
    // The half-edges through which the current contour's walk entered a face.
    std::unordered_set<const HalfEdge*> entered;
};

} // namespace STLSlicerN
