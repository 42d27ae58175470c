#include "sketchvane/editor/PickIndex.h"

void PickIndex::update(const StrukturGraphMap* graphs)
{
    if (built && graphs == source && generation == Graph::drawingGeneration())
        return;
    std::unordered_map<const StrukturGraph*, Filed> before;
    before.reserve(filed.size());
    for (Filed& entry : filed)
        before.emplace(entry.graph, std::move(entry));
    filed.clear();
    source = graphs;
    generation = Graph::drawingGeneration();
    built = true;
    if (!graphs)
        return;
    filed.reserve(graphs->size());
    for (const auto& entry : *graphs) {
        const StrukturGraph* graph = entry.second.get();
        const auto kept = before.find(graph);
        if (kept != before.end() && kept->second.revision == graph->revision())
            filed.push_back(std::move(kept->second));
        else
            filed.push_back({graph, graph->revision(), nullptr});
    }
}

void PickIndex::near(const Extent& area, std::vector<const Element*>& found) const
{
    found.clear();
    const bool finite = area.isFinite();
    for (const Filed& entry : filed) {
        if (!entry.index) {
            const Extent& box = entry.graph->extent();
            if (finite && box.isFinite() && !box.touches(area))
                continue;
            entry.index = std::make_unique<const GraphPickIndex>(*entry.graph);
        }
        if (!finite || entry.index->mayTouch(area))
            entry.index->near(area, found);
    }
}
