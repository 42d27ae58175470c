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
// made again only when that graph has changed: an edit of one graph leaves the others' indexes
// as they are. prepare() makes the indexes of the graphs on the global pool, off the cursor's
// path; a query that comes near a graph before its index is made makes it itself, and a graph
// whose elements wait to be made (a tab graph) gets its index, and its elements, only then.
class PickIndex
{
public:
    using Element = GraphPickIndex::Element;

    PickIndex();
    // Stops the indexes being made in the background.
    ~PickIndex();
    PickIndex(const PickIndex&) = delete;
    PickIndex& operator=(const PickIndex&) = delete;

    // Brings the index up to the map's present drawing.
    void update(const StrukturGraphMap* graphs);
    // Brings the index up to the map's present drawing and makes the indexes that are missing,
    // of the graphs whose elements are made, on the global pool.
    void prepare(const StrukturGraphMap* graphs);
    // Whether indexes are still being made on the pool.
    bool preparing() const;
    // The elements whose extent touches `area` (every element for an area that is not finite,
    // and those of extents that are not finite), in walk order.
    void near(const Extent& area, std::vector<const Element*>& found) const;

private:
    class Background;

    struct Filed
    {
        const StrukturGraph* graph;
        // The graph's revision the index was made for; revisions are never given twice, so a
        // new graph at the address of a destroyed one cannot pass for it.
        uint64_t revision;
        // Made in the background, or by the first query that may touch the graph.
        mutable std::unique_ptr<const GraphPickIndex> index;
    };

    // The index of the entry: made in the background for the graph as it is, or made now.
    void complete(const Filed& entry) const;

    const StrukturGraphMap* source = nullptr;
    uint64_t generation = 0;
    bool built = false;
    // In the map's order.
    std::vector<Filed> filed;
    // The indexes being made, or made and not yet taken, on the pool.
    std::unique_ptr<Background> background;
};
