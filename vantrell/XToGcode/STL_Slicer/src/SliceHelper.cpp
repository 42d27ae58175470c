#include "vantrell/XToGcode/STL_Slicer/src/SliceHelper.h"

#include "vantrell/XToGcode/STL_Slicer/src/Mesh.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace STLSlicerN {

namespace {

// Faces at least this steep count as flat.
constexpr float flatSlope = 89.5f;
// Finishing heights sit this far off the running level: below it on an area's first level,
// above it on the later ones.
constexpr double finishOffset = 0.0000157;
// A roughing layer is placed this far above the first and the last finishing level of an area.
constexpr double roughAboveFinish = 0.05;
// Extra roughing layers sit this far above their multiple of the cutter diameter.
constexpr double diameterLift = 0.0000011;
// The boundary loops of a finishing area are grown by this share of the cutter diameter.
constexpr double outlineGrowth = 0.52;
// Layers closer than this share of the finishing step are thinned out.
constexpr double crowdedShare = 0.25;
// Two roughing layers closer than this (mm) are one.
constexpr double sameRoughLayer = 0.01;

bool inclined(const Face* face, float threshold)
{
    return face->slope > threshold && face->slope <= flatSlope;
}

// The z range over the corners of a face.
void widenBy(const Face* face, float& zMax, float& zMin)
{
    const HalfEdge* h = face->firstHalfEdge;
    do {
        zMax = std::max(zMax, h->origin->z);
        zMin = std::min(zMin, h->origin->z);
        h = h->next;
    } while (h != face->firstHalfEdge);
}

bool byZ(const SliceLayer& a, const SliceLayer& b)
{
    return a.z < b.z;
}

} // namespace

void SliceHelper::setSettings(const SliceSettings& newSettings)
{
    settings = newSettings;
    // atan(finishing step / diameter) in degrees, to four decimals: the slope below which a
    // cutter stepping down by the finishing step leaves less than a step of material.
    const float f = settings.finishStep;
    const float d = settings.cutter.diameter;
    const float sum = f * f + d * d;
    const float c = sum > 0 ? f / std::sqrt(sum) : f;
    const float product = std::acos(c) * 180;
    const double degrees = 90.0 - product / M_PI;
    threshold = float(double(static_cast<long long>(degrees * 10000)) / 10000);
}

void SliceHelper::plan(Mesh& mesh)
{
    finishFaceList.clear();
    areaList.clear();
    layerList.clear();
    for (Face* face : mesh.faces) {
        if (face->slope > 0 && face->slope < flatSlope)
            finishFaceList.push_back(face);
    }
    gatherFinishAreas(mesh);
    buildLayers();
}

std::vector<float> SliceHelper::layerHeights() const
{
    std::vector<float> heights;
    heights.reserve(layerList.size());
    for (const SliceLayer& layer : layerList)
        heights.push_back(layer.z);
    return heights;
}

void SliceHelper::gatherFinishAreas(Mesh& mesh)
{
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<HalfEdge*> stack;
    std::vector<HalfEdge*> boundary;
    for (Face* start : finishFaceList) {
        if (start->finishVisited)
            continue;
        start->finishVisited = true;
        float zMax = -infinity;
        float zMin = infinity;
        boundary.clear();
        // Flood through neighbours inclined enough; every side that leads elsewhere (no
        // neighbour, or one too steep, too flat or looking down) is a boundary half-edge.
        HalfEdge* h = start->firstHalfEdge;
        do {
            stack.push_back(h);
            h = h->next;
        } while (h != start->firstHalfEdge);
        while (!stack.empty()) {
            HalfEdge* top = stack.back();
            stack.pop_back();
            HalfEdge* twin = top->twin;
            if (twin && twin->face->finishVisited)
                continue;
            if (twin && inclined(twin->face, threshold)) {
                widenBy(twin->face, zMax, zMin);
                twin->face->finishVisited = true;
                for (HalfEdge* e = twin->next; e != twin; e = e->next)
                    stack.push_back(e);
            } else {
                boundary.push_back(top);
                widenBy(top->face, zMax, zMin);
            }
        }
        if (zMax == -infinity || zMin == infinity)
            continue;
        const ClipperLib::Paths loops = chainBoundary(boundary, mesh.halfEdges.size());
        FinishArea area;
        area.zMax = zMax;
        area.zMin = zMin;
        ClipperLib::ClipperOffset grow(2, 0.25);
        grow.AddPaths(loops, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        grow.Execute(area.outline, double(settings.cutter.diameter) * outlineGrowth * UnitsPerMm);
        areaList.push_back(std::move(area));
    }
}

ClipperLib::Paths SliceHelper::chainBoundary(const std::vector<HalfEdge*>& boundary, std::size_t halfEdgeCount) const
{
    ClipperLib::Paths loops;
    // The last boundary half-edge never starts a loop.
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
        HalfEdge* first = boundary[i];
        if (first->finishMark)
            continue;
        first->finishMark = true;
        ClipperLib::Path loop;
        HalfEdge* current = first;
        // Each step marks a half-edge, so a walk that does not come back to its start (an open
        // or irregular mesh) ends at the first half-edge it finds marked already.
        for (std::size_t steps = 0; steps <= halfEdgeCount; ++steps) {
            // The next boundary half-edge: turn around the shared corner through flooded faces.
            HalfEdge* e = current->next;
            for (std::size_t turns = 0; e->twin && e->twin->face->finishVisited && turns < halfEdgeCount; ++turns)
                e = e->twin->next;
            const bool closed = e == first;
            if (e->finishMark && !closed)
                break;
            e->finishMark = true;
            loop.push_back(ClipperLib::IntPoint(ClipperLib::cInt(e->origin->x * float(UnitsPerMm)),
                                                ClipperLib::cInt(e->origin->y * float(UnitsPerMm))));
            if (closed)
                break;
            current = e;
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

void SliceHelper::buildLayers()
{
    std::stable_sort(areaList.begin(), areaList.end(), [](const FinishArea& a, const FinishArea& b) {
        return a.zMax < b.zMax || (a.zMax == b.zMax && a.zMin < b.zMin);
    });
    for (float z : settings.sliceHeights)
        layerList.push_back({Rough, z, {}});
    addFinishingLayers();
    std::stable_sort(layerList.begin(), layerList.end(), byZ);

    const float maxZ = settings.bounds.maxZ;
    const float lowest = maxZ - settings.maxDepth;
    layerList.erase(std::remove_if(layerList.begin(), layerList.end(),
                                   [lowest](const SliceLayer& l) { return l.z < lowest; }),
                    layerList.end());

    // A cutter thinner than the roughing step would leave walls between two roughing layers: one
    // ring every diameter below the top clears them.
    const float d = settings.cutter.diameter;
    if (d > 0 && settings.depthStep > d) {
        for (float z = maxZ - d; z > lowest;) {
            layerList.push_back({DiameterRough, float(z + diameterLift), {}});
            const float lower = z - d;
            if (!(lower < z))
                break;
            z = lower;
        }
        std::stable_sort(layerList.begin(), layerList.end(), byZ);
    }
    layerList.erase(std::remove_if(layerList.begin(), layerList.end(),
                                   [maxZ](const SliceLayer& l) { return l.z > maxZ; }),
                    layerList.end());
    thinOut();
}

void SliceHelper::addFinishingLayers()
{
    const float step = settings.finishStep;
    if (areaList.empty() || !(step > 0))
        return;
    // One running level from the highest area down, carried over from area to area.
    float level = areaList.back().zMax;
    for (auto area = areaList.rbegin(); area != areaList.rend(); ++area) {
        level = std::min(level, area->zMax);
        bool first = true;
        while (level > area->zMin) {
            const float height = float(first ? level - finishOffset : level + finishOffset);
            if (first)
                layerList.push_back({Rough, float(level + roughAboveFinish), {}});
            SliceLayer finish{Finish, height, {}};
            for (auto other = areaList.rbegin(); other != areaList.rend(); ++other) {
                if (other->zMax >= height && other->zMin <= height)
                    finish.areas.push_back(&*other);
            }
            if (!finish.areas.empty())
                layerList.push_back(std::move(finish));
            first = false;
            const float lower = level - step;
            if (!(lower < level))
                break;
            level = lower;
        }
        if (!first)
            layerList.push_back({Rough, float(level + roughAboveFinish), {}});
    }
}

void SliceHelper::thinOut()
{
    const double crowded = crowdedShare * settings.finishStep;
    for (std::size_t k = 0; k + 1 < layerList.size();) {
        const SliceLayer& lower = layerList[k];
        const SliceLayer& upper = layerList[k + 1];
        const double distance = std::fabs(upper.z - lower.z);
        int remove = -1;
        if (distance < crowded) {
            if (lower.kind == Finish && (upper.kind == Finish || upper.kind == Rough))
                remove = int(k);
            else if (lower.kind == Rough && upper.kind == Finish)
                remove = int(k + 1);
            else if (lower.kind == Rough && upper.kind == Rough && distance < sameRoughLayer)
                remove = int(k);
        }
        if (remove < 0) {
            ++k;
            continue;
        }
        layerList.erase(layerList.begin() + remove);
        k = k > 0 ? k - 1 : 0;
    }
    for (std::size_t k = 0; k + 1 < layerList.size(); ++k) {
        if (std::fabs(layerList[k + 1].z - layerList[k].z) < crowded)
            meshLog([&](std::ostream& out) { out << "zu knapp " << layerList[k + 1].z << " " << layerList[k].z; });
    }
}

} // namespace STLSlicerN
