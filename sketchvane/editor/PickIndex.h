#pragma once

#include "sketchvane/model/Extent.h"
#include "sketchvane/model/StrukturGraph.h"

#include <cstdint>
#include <memory>
#include <vector>

class DistanceObject;

// Where the nodes and connections of a map of drawing graphs lie, so that a pick asks only the
// elements near it instead of every element of the drawing. The elements are numbered in the
// order of the full walk (graphs ascending, in each graph its nodes, then its connections,
// ascending), and every query answers in that order, so a pick over the answer settles ties as
// the full walk does. Built on first use and again whenever the drawing has changed since.
class PickIndex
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

    // Brings the index up to the map's present drawing.
    void update(const StrukturGraphMap* graphs);
    const std::vector<Element>& elements() const { return elements_; }
    // The numbers of the elements whose extent touches `area` (every element for an area that
    // is not finite, and those of extents that are not finite), ascending.
    void near(const Extent& area, std::vector<uint32_t>& found) const;

private:
    void build(const StrukturGraphMap& graphs);
    // The cell column and row of a coordinate, clamped to the grid.
    int column(double x) const;
    int row(double y) const;

    const StrukturGraphMap* source = nullptr;
    uint64_t generation = 0;
    size_t graphCount = 0;
    bool built = false;

    std::vector<Element> elements_;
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
};
