#pragma once

#include "vantrell/XToGcode/STL_Slicer/src/MeshElements.h"

#include <deque>
#include <vector>

namespace STLSlicerN {

// A half-edge mesh read from an STL or OBJ file, with the heights at which the mesh job slices
// it. It owns its vertices, half-edges and faces; the lists hold them in creation order, the
// half-edges of one face consecutive. Diagnostics go to the converters' log.
class Mesh
{
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vertex*> vertices;
    std::vector<HalfEdge*> halfEdges;
    std::vector<Face*> faces;
    // One list per slice height: the half-edges whose edge spans it, each edge once per side.
    std::vector<std::vector<HalfEdge*>> edgesAtHeight;
    // Millimetres, ascending.
    std::vector<float> sliceHeights;
    MeshBounds bounds;
    // Set when assignSliceHeights had to raise a height off a horizontal edge.
    bool heightsNudged = false;

    Vertex* addVertex(int id, float x, float y, float z);
    // A face over `count` corners, its ring in their order, its half-edges numbered from
    // `firstHalfEdgeId` on. The normal and slope are the caller's (setNormal).
    Face* addFace(int id, Vertex* const* corners, int count, int firstHalfEdgeId);
    static void setNormal(Face* face, float x, float y, float z);
    // The unit normal (A - P) × (B - A) from the face's first corner A, the corner P before it
    // and the corner B after it (right-handed over the ring's order); zero for a degenerate face.
    static void setNormalFromCorners(Face* face);
    // 90 - acos(normal z) in degrees, truncated to four decimals.
    static float slopeOf(float normalZ);

    // Makes every two half-edges of one edge twins (border half-edges keep none).
    void linkTwins();
    // The box around the vertices; infinite the wrong way round for a mesh without any.
    MeshBounds extent() const;
    // Chooses the slice heights for the roughing step and records the bounds.
    MeshBounds computeSliceHeights(float step);
    // Takes `heights` as the slice heights and lists for each the half-edges that span it; a
    // height on a horizontal edge is raised by 0.0001 mm until it lies on none.
    void assignSliceHeights(std::vector<float> heights);

private:
    std::deque<Vertex> vertexStore;
    std::deque<HalfEdge> halfEdgeStore;
    std::deque<Face> faceStore;
};

} // namespace STLSlicerN
