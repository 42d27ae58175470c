#pragma once

#include "sketchvane/editor/GraphPickIndex.h"
#include "sketchvane/model/StrukturGraph.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// Where the nodes and connections of a map of drawing graphs lie, so that a pick asks only the
// elements near it instead of every element of the drawing. Every query answers in the order of
// the full walk (graphs ascending, in each graph its nodes, then its connections, ascending), so
// a pick over the answer settles ties as the full walk does. Each graph has an index of its own,
// made when a query first comes near the graph's box and again only when that graph has changed:
// an edit of one graph leaves the others' indexes as they are, and a graph no pick comes near is
// never asked for its elements.
class PickIndex
{
public:
    using Element = GraphPickIndex::Element;

    // Brings the index up to the map's present drawing.
    void update(const StrukturGraphMap* graphs);
    // The elements whose extent touches `area` (every element for an area that is not finite,
    // and those of extents that are not finite), in walk order.
    void near(const Extent& area, std::vector<const Element*>& found) const;

private:
    struct Filed
    {
        const StrukturGraph* graph;
        // The graph's revision the index was made for; revisions are never given twice, so a
        // new graph at the address of a destroyed one cannot pass for it.
        uint64_t revision;
        // Made by the first query that may touch the graph.
        mutable std::unique_ptr<const GraphPickIndex> index;
    };

    const StrukturGraphMap* source = nullptr;
    uint64_t generation = 0;
    bool built = false;
    // In the map's order.
    std::vector<Filed> filed;
};
