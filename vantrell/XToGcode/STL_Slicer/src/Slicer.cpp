#include "vantrell/XToGcode/STL_Slicer/src/Slicer.h"

#include "vantrell/XToGcode/STL_Slicer/src/Mesh.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshLog.h"

#include <cmath>

namespace STLSlicerN {

void Slicer::prepare(Mesh* newMesh, const SliceSettings& settings)
{
    mesh = newMesh;
    layerPlanner.setSettings(settings);
    layerPlanner.plan(*mesh);
}

void Slicer::slice()
{
    sliceContours.clear();
    mesh->assignSliceHeights(layerPlanner.layerHeights());
    for (std::size_t a = 0; a < mesh->sliceHeights.size(); ++a) {
        const float z = mesh->sliceHeights[a];
        const std::vector<HalfEdge*>& listed = mesh->edgesAtHeight[a];
        meshLog([&](std::ostream& out) { out << "new layer\n\nslice:" << a << " z:" << z << " " << listed.size(); });
        ClipperLib::Paths polygons;
        for (HalfEdge* s : listed) {
            lastNormal[0] = lastNormal[1] = lastNormal[2] = 0;
            if (s->sliceIndex == int(a) && s->sliceVisited)
                continue;
            polygons.push_back(contourFrom(s, int(a), z));
        }
        sliceContours.push_back(std::move(polygons));
    }
}

ClipperLib::Path Slicer::contourFrom(HalfEdge* start, int sliceIndex, float z)
{
    ClipperLib::Path contour;
    float x = 0;
    float y = 0;
    if (crossing(start, z, x, y))
        addPoint(contour, start, sliceIndex, x, y);
    // The walk leaves each face through the first of its other edges (in ring order) that the
    // plane crosses, enters the neighbour across it and ends when it has gone round to the start,
    // reaches the border of an open mesh, or finds no way out of a face. Where the plane runs
    // through a corner the walk can fall into a loop that does not pass the start again: it also
    // ends when it enters a face through a half-edge it entered before, after one round.
    entered.clear();
    HalfEdge* at = start;
    for (;;) {
        HalfEdge* exit = nullptr;
        for (HalfEdge* e = at->next; e != at; e = e->next) {
            if (crossing(e, z, x, y)) {
                addPoint(contour, e, sliceIndex, x, y);
                exit = e;
                break;
            }
        }
        if (!exit || !exit->twin || exit->twin == start || !entered.insert(exit->twin).second)
            break;
        at = exit->twin;
    }
    while (!contour.empty() && contour.back() == contour.front())
        contour.pop_back();
    return contour;
}

bool Slicer::crossing(const HalfEdge* h, float z, float& x, float& y)
{
    const Vertex* v1 = h->origin;
    const Vertex* v2 = h->otherEnd();
    if ((z > v1->z && z > v2->z) || (z < v1->z && z < v2->z))
        return false;
    const float e = (v1->z - v2->z) / (v1->x - v2->x);
    const float g = (v1->z - v2->z) / (v1->y - v2->y);
    // 0/0 (a horizontal edge in the plane) cannot be computed either.
    if (e == 0 || g == 0 || std::isnan(e) || std::isnan(g)) {
        meshLog([&](std::ostream& out) {
            out << __FILE__ << "line:" << __LINE__ << "div druch 0 \n"
                << "v1 x:" << v1->x << " y:" << v1->y << " z:" << v1->z << '\n'
                << "v2 x:" << v2->x << " y:" << v2->y << " z:" << v2->z << '\n'
                << "base_v x:" << v1->x - v2->x << " y:" << v1->y - v2->y << " z:" << v1->z - v2->z << '\n'
                << "base_z:" << z - v2->z << " z:" << z << '\n';
        });
        return false;
    }
    // An edge parallel to the x or y axis gives an infinite e or g, and so the other end's x or y.
    x = (z - v2->z) / e + v2->x;
    y = (z - v2->z) / g + v2->y;
    return true;
}

void Slicer::addPoint(ClipperLib::Path& contour, HalfEdge* h, int sliceIndex, float x, float y)
{
    h->sliceIndex = sliceIndex;
    h->sliceVisited = true;
    if (h->twin) {
        h->twin->sliceIndex = sliceIndex;
        h->twin->sliceVisited = true;
    }
    const ClipperLib::IntPoint point(ClipperLib::cInt(x * float(scale)), ClipperLib::cInt(y * float(scale)));
    // The face the walk enters here; an edge of an open mesh's border has none.
    const float* entered = h->twin ? h->twin->face->normal : nullptr;
    if (entered && entered[0] == lastNormal[0] && entered[1] == lastNormal[1] && entered[2] == lastNormal[2])
        return;
    if (!contour.empty() && contour.back() == point)
        return;
    const float* own = h->face->normal;
    lastNormal[0] = own[0];
    lastNormal[1] = own[1];
    lastNormal[2] = own[2];
    contour.push_back(point);
}

} // namespace STLSlicerN
