#pragma once

#include "vantrell/XToGcode/STL_Slicer/src/SliceLayer.h"
#include "vantrell/XToGcode/STL_Slicer/src/SliceSettings.h"

#include <vector>

namespace STLSlicerN {

class Mesh;
struct Face;
struct HalfEdge;

// Plans the machining layers of a mesh job: the roughing heights the mesh chose, finishing
// layers within the height range of each area of inclined faces, extra roughing layers when the
// cutter is thinner than the roughing step, trimmed to the depth the job may cut and thinned out
// where layers crowd. Diagnostics go to the converters' log.
class SliceHelper
{
public:
    // Copies the settings and derives the slope threshold from them.
    void setSettings(const SliceSettings& settings);
    // Classifies the mesh's faces, gathers the finishing areas and builds the layer list. Marks
    // faces (finishVisited) and half-edges (finishMark) of the mesh.
    void plan(Mesh& mesh);

    // The z of every layer in list order.
    std::vector<float> layerHeights() const;
    // Ascending z after planning; the job driver appends its facing layers.
    std::vector<SliceLayer>& layers() { return layerList; }
    const std::vector<SliceLayer>& layers() const { return layerList; }
    const std::vector<Face*>& finishFaces() const { return finishFaceList; }
    const std::vector<FinishArea>& finishAreas() const { return areaList; }
    // Faces inclined less than this (degrees) are too flat to need finishing layers.
    float slopeThreshold() const { return threshold; }

private:
    void gatherFinishAreas(Mesh& mesh);
    // The boundary loops of one area in 1/1000 mm.
    ClipperLib::Paths chainBoundary(const std::vector<HalfEdge*>& boundary, std::size_t halfEdgeCount) const;
    void buildLayers();
    void addFinishingLayers();
    void thinOut();

    SliceSettings settings;
    float threshold = 0;
    std::vector<Face*> finishFaceList;
    std::vector<FinishArea> areaList;
    std::vector<SliceLayer> layerList;
};

} // namespace STLSlicerN
