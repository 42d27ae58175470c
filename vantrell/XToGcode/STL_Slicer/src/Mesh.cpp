#include "vantrell/XToGcode/STL_Slicer/src/Mesh.h"

#include "vantrell/XToGcode/STL_Slicer/src/MeshLog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <numeric>

namespace STLSlicerN {

namespace {

// A slice level sits this far above the level it was derived from, so that it never lies on the
// flat faces of the mesh.
constexpr double levelLift = 1.1e-5;
// A plateau (a face looking straight up) or the bottom is sliced this far above its height.
constexpr double plateauLift = 1.11e-5;
// How far a height lying on a horizontal edge is raised.
constexpr double nudge = 1e-4;

// Two heights are the same level when they fall into the same tenth of a millimetre.
long long meshTenthOf(float z)
{
    return static_cast<long long>(z * 10);
}

} // namespace

Vertex* Mesh::addVertex(int id, float x, float y, float z)
{
    vertexStore.push_back(Vertex{id, x, y, z, nullptr});
    Vertex* v = &vertexStore.back();
    vertices.push_back(v);
    return v;
}

Face* Mesh::addFace(int id, Vertex* const* corners, int count, int firstHalfEdgeId)
{
    faceStore.emplace_back();
    Face* face = &faceStore.back();
    face->id = id;
    HalfEdge* first = nullptr;
    HalfEdge* last = nullptr;
    for (int i = 0; i < count; ++i) {
        halfEdgeStore.emplace_back();
        HalfEdge* h = &halfEdgeStore.back();
        h->id = firstHalfEdgeId + i;
        h->origin = corners[i];
        h->face = face;
        corners[i]->halfEdge = h;
        if (last)
            last->next = h;
        else
            first = h;
        last = h;
        halfEdges.push_back(h);
    }
    if (last)
        last->next = first;
    face->firstHalfEdge = first;
    faces.push_back(face);
    return face;
}

void Mesh::setNormal(Face* face, float x, float y, float z)
{
    face->normal[0] = x;
    face->normal[1] = y;
    face->normal[2] = z;
    face->slope = slopeOf(z);
}

void Mesh::setNormalFromCorners(Face* face)
{
    const HalfEdge* first = face->firstHalfEdge;
    const Vertex* a = first->origin;
    const Vertex* p = first->previous()->origin;
    const Vertex* b = first->next->origin;
    const float u[3] = {a->x - p->x, a->y - p->y, a->z - p->z};
    const float v[3] = {b->x - a->x, b->y - a->y, b->z - a->z};
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float squared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (squared > 0) {
        const float length = std::sqrt(squared);
        for (float& c : n)
            c /= length;
    }
    setNormal(face, n[0], n[1], n[2]);
}

float Mesh::slopeOf(float normalZ)
{
    // Normals are taken from the file as they are: a longer one counts as straight up or down.
    const float z = std::clamp(normalZ, -1.0f, 1.0f);
    const float angle = std::acos(z);
    const double degrees = 90.0 - double(angle) * 180.0 / M_PI;
    return float(double(static_cast<long long>(degrees * 10000)) / 10000);
}

void Mesh::linkTwins()
{
    if (halfEdges.empty())
        return;
    // The key of a half-edge's edge is (smaller, larger) of its two vertex ids. Half-edges are
    // bucketed by the smaller id (in mesh order), each bucket sorted by the larger: the first
    // half-edge of a key is the stored one, every later one links itself and the stored one.
    int lowId = std::numeric_limits<int>::max();
    int highId = std::numeric_limits<int>::min();
    for (const Vertex* v : vertices) {
        lowId = std::min(lowId, v->id);
        highId = std::max(highId, v->id);
    }
    const std::size_t count = halfEdges.size();
    std::vector<std::int64_t> smaller(count);
    std::vector<std::int64_t> larger(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int a = halfEdges[i]->origin->id;
        const int b = halfEdges[i]->otherEnd()->id;
        smaller[i] = std::int64_t(std::min(a, b)) - lowId;
        larger[i] = std::max(a, b);
    }
    std::vector<std::uint32_t> start(std::size_t(std::int64_t(highId) - lowId) + 2, 0);
    for (std::size_t i = 0; i < count; ++i)
        ++start[std::size_t(smaller[i]) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::uint32_t> order(count);
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        order[fill[std::size_t(smaller[i])]++] = std::uint32_t(i);
    for (std::size_t bucket = 0; bucket + 1 < start.size(); ++bucket) {
        const auto first = order.begin() + start[bucket];
        const auto last = order.begin() + start[bucket + 1];
        const auto byLarger = [&larger](std::uint32_t a, std::uint32_t b) { return larger[a] < larger[b]; };
        if (last - first > 32) {
            std::stable_sort(first, last, byLarger);
        } else {
            // Buckets hold a vertex's few edges: insertion sort, stable, without a buffer.
            for (auto i = first + 1; i < last; ++i) {
                const std::uint32_t moving = *i;
                auto j = i;
                for (; j != first && byLarger(moving, *(j - 1)); --j)
                    *j = *(j - 1);
                *j = moving;
            }
        }
        for (auto group = first; group != last;) {
            auto end = group + 1;
            HalfEdge* stored = halfEdges[*group];
            for (; end != last && larger[*end] == larger[*group]; ++end) {
                HalfEdge* h = halfEdges[*end];
                h->twin = stored;
                stored->twin = h;
            }
            group = end;
        }
    }
}

MeshBounds Mesh::extent() const
{
    const float infinity = std::numeric_limits<float>::infinity();
    MeshBounds b{-infinity, -infinity, -infinity, infinity, infinity, infinity};
    for (const Vertex* v : vertices) {
        b.maxX = std::max(b.maxX, v->x);
        b.maxY = std::max(b.maxY, v->y);
        b.maxZ = std::max(b.maxZ, v->z);
        b.minX = std::min(b.minX, v->x);
        b.minY = std::min(b.minY, v->y);
        b.minZ = std::min(b.minZ, v->z);
    }
    return b;
}

MeshBounds Mesh::computeSliceHeights(float step)
{
    sliceHeights.clear();
    edgesAtHeight.clear();
    const MeshBounds b = extent();
    if (std::isnan(step))
        step = 0;

    std::vector<float> candidates;
    if (!vertices.empty()) {
        for (const Face* f : faces) {
            if (f->normal[2] >= 1.0f)
                candidates.push_back(float(f->firstHalfEdge->origin->z + plateauLift));
        }
        candidates.push_back(float(b.minZ + plateauLift));
        std::sort(candidates.begin(), candidates.end(), std::greater<float>());

        // Levels one step apart from the top down; a plateau met on the way restarts the count
        // from its own height. The index into the candidates is kept from level to level.
        float level = b.maxZ - step;
        std::size_t i = 0;
        while (!(level < b.minZ)) {
            while (candidates[i] > level && i + 1 < candidates.size())
                ++i;
            candidates.push_back(float(level + levelLift));
            // A plateau (or the bottom) within the next step takes the level; the index stops at
            // the last entry above the level when every entry lies above it, and such an entry
            // would take the level back up, round and round.
            if (candidates[i] > level - step && !(candidates[i] > level))
                level = candidates[i];
            const float lower = level - step;
            // A step that is not greater than 0, or too small to change the level, ends here.
            if (!(lower < level))
                break;
            level = lower;
        }

        std::sort(candidates.begin(), candidates.end());
        for (float z : candidates) {
            if (sliceHeights.empty() || meshTenthOf(z) != meshTenthOf(sliceHeights.back()))
                sliceHeights.push_back(z);
        }
        while (!sliceHeights.empty() && sliceHeights.back() > b.maxZ)
            sliceHeights.pop_back();
    }
    edgesAtHeight.resize(sliceHeights.size());

    meshLog([&](std::ostream& out) {
        out << std::setprecision(10);
        for (float z : sliceHeights)
            out << z << ' ';
        out << b.maxZ << "  " << b.minZ;
    });
    bounds = b;
    return b;
}

void Mesh::assignSliceHeights(std::vector<float> heights)
{
    sliceHeights = std::move(heights);
    heightsNudged = false;
    const std::size_t count = halfEdges.size();
    std::vector<float> low(count);
    std::vector<float> high(count);
    std::vector<float> horizontal;
    for (std::size_t i = 0; i < count; ++i) {
        const float a = halfEdges[i]->origin->z;
        const float b = halfEdges[i]->otherEnd()->z;
        low[i] = std::min(a, b);
        high[i] = std::max(a, b);
        if (a == b)
            horizontal.push_back(a);
    }
    std::sort(horizontal.begin(), horizontal.end());

    // A plane that holds a horizontal edge would meet it along its whole length: such a height
    // is raised until it lies on no horizontal edge.
    for (float& h : sliceHeights) {
        while (std::binary_search(horizontal.begin(), horizontal.end(), h)) {
            const float raised = float(h + nudge);
            // Far from zero 0.0001 mm is below the float's resolution: the height stays.
            if (!(raised > h))
                break;
            h = raised;
            heightsNudged = true;
        }
    }
    if (heightsNudged)
        meshLog([](std::ostream& out) { out << "Z error in " << __FILE__ << ':' << __LINE__ << " recalculate"; });

    // Each half-edge, in mesh order, is appended to every height within its edge's z range.
    std::vector<std::size_t> byHeight(sliceHeights.size());
    std::iota(byHeight.begin(), byHeight.end(), 0);
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [this](std::size_t a, std::size_t b) { return sliceHeights[a] < sliceHeights[b]; });
    std::vector<float> sorted(byHeight.size());
    for (std::size_t k = 0; k < byHeight.size(); ++k)
        sorted[k] = sliceHeights[byHeight[k]];
    std::vector<std::uint32_t> firstHeight(count);
    std::vector<std::size_t> listed(sorted.size(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto k = std::size_t(std::lower_bound(sorted.begin(), sorted.end(), low[i]) - sorted.begin());
        firstHeight[i] = std::uint32_t(k);
        for (std::size_t j = k; j < sorted.size() && sorted[j] <= high[i]; ++j)
            ++listed[j];
    }
    edgesAtHeight.assign(sliceHeights.size(), {});
    for (std::size_t k = 0; k < sorted.size(); ++k)
        edgesAtHeight[byHeight[k]].reserve(listed[k]);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t k = firstHeight[i]; k < sorted.size() && sorted[k] <= high[i]; ++k)
            edgesAtHeight[byHeight[k]].push_back(halfEdges[i]);
    }

    meshLog([&](std::ostream& out) {
        out << std::setprecision(10);
        for (std::size_t k = 0; k < sliceHeights.size(); ++k)
            out << (k > 0 ? "\n" : "") << "slice: " << sliceHeights[k] << " edges: " << edgesAtHeight[k].size();
    });
}

} // namespace STLSlicerN
