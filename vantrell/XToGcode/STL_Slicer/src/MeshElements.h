#pragma once

namespace STLSlicerN {

struct Face;
struct HalfEdge;

// A corner of the mesh, in millimetres as read from the file.
struct Vertex
{
    int id = 0;
    float x = 0;
    float y = 0;
    float z = 0;
    // One half-edge that starts here: the last one created for this vertex.
    HalfEdge* halfEdge = nullptr;
};

// One side of an edge, seen from the face it belongs to. The half-edges of a face form a closed
// ring in the face's corner order; the edge a half-edge stands for joins the origin of the
// half-edge before it in the ring with its own origin.
struct HalfEdge
{
    int id = 0;
    // The slice that last used this half-edge (-1: none yet), with sliceVisited.
    int sliceIndex = -1;
    Vertex* origin = nullptr;
    Face* face = nullptr;
    HalfEdge* next = nullptr;
    // The same edge seen from the neighbouring face; null on the border of an open mesh.
    HalfEdge* twin = nullptr;
    bool sliceVisited = false;
    // Set by the layer planner once the half-edge belongs to a chained boundary loop.
    bool finishMark = false;

    HalfEdge* previous() const
    {
        HalfEdge* h = next;
        while (h->next != this)
            h = h->next;
        return h;
    }
    // The other end of this half-edge's edge. It is the twin's origin where there is a twin,
    // and exists on border edges too.
    const Vertex* otherEnd() const { return previous()->origin; }
};

struct Face
{
    int id = 0;
    // As given by an STL file (not normalised), or computed for OBJ faces.
    float normal[3] = {0, 0, 0};
    // Degrees: 90 looking straight up, 0 vertical, negative looking down; four decimals.
    float slope = 0;
    // The layer planner's flood-fill mark.
    bool finishVisited = false;
    HalfEdge* firstHalfEdge = nullptr;
};

// maxX, maxY, maxZ, minX, minY, minZ in this order.
struct MeshBounds
{
    float maxX = 0;
    float maxY = 0;
    float maxZ = 0;
    float minX = 0;
    float minY = 0;
    float minZ = 0;
};

} // namespace STLSlicerN
