#pragma once

#include "sketchvane/model/Extent.h"
#include "sketchvane/model/StrukturGraph.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class DistanceObject;

// Where the nodes and connections of one drawing graph lie, so that a pick asks only the
// elements near it. The elements are numbered in the graph's walk order (its nodes, then its
// connections, ascending) and every query answers in that order. Built once for a state of the
// graph; the pick index makes a new one when the graph changes.
class GraphPickIndex
{
public:
    struct Element
    {
        // The graph's entry, for a reference that shares ownership with it.
        const std::shared_ptr<Node>* nodeEntry;
        const std::shared_ptr<Connection>* connectionEntry;
        DistanceObject* object;
        Extent extent;

        bool isNode() const { return nodeEntry != nullptr; }
        std::shared_ptr<DistanceObject> handle() const;
    };

    // Made on any thread while the graph stays as it is; gives up early, interrupted, once `stop`
    // is set.
    explicit GraphPickIndex(const StrukturGraph& graph, const std::atomic<bool>* stop = nullptr);

    // Whether it gave up before it was complete; such an index answers nothing.
    bool interrupted() const { return interrupted_; }

    // Whether an element may touch `area`: the box of the finite extents touches it, or an
    // element has no finite extent.
    bool mayTouch(const Extent& area) const;
    // Appends the elements whose extent touches `area` (every element for an area that is not
    // finite, and those of extents that are not finite), in walk order.
    void near(const Extent& area, std::vector<const Element*>& found) const;

private:
    // The cell column and row of a coordinate, clamped to the grid.
    int column(double x) const;
    int row(double y) const;

    std::vector<Element> elements;
    Extent bounds;
    bool anyUnbounded = false;
    // A uniform grid of cells over the finite extents: the elements touching cell c are
    // cellItems[cellStart[c] .. cellStart[c + 1]), ascending. Elements that would fill many cells
    // (and those without a finite extent) are listed in `wide` and asked on every query.
    double originX = 0.0;
    double originY = 0.0;
    double cellSize = 1.0;
    int columns = 0;
    int rows = 0;
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> cellItems;
    std::vector<uint32_t> wide;
    bool interrupted_ = false;
    // Scratch of a query.
    mutable std::vector<uint32_t> numbers;
};
