#include "sketchvane/editor/PickIndex.h"

#include "sketchvane/base/WorkerPriority.h"
#include "sketchvane/model/GraphReader.h"

#include <QtConcurrent>
#include <algorithm>
#include <atomic>

// The indexes of some graphs made one after the other by a task on the global pool. It reads the
// graphs while the GUI thread goes on: each graph is marked as read, and a change of one stops
// the task first. An index is taken by the GUI thread once made, when its graph is still at the
// revision it was made for.
class PickIndex::Background final : public GraphReader
{
public:
    explicit Background(std::vector<StrukturGraph*> read) : graphs(std::move(read)), made(graphs.size())
    {
        revisions.reserve(graphs.size());
        for (size_t i = 0; i < graphs.size(); ++i) {
            StrukturGraph* graph = graphs[i];
            revisions.push_back(graph->revision());
            position.emplace(graph, i);
            graph->setReader(this);
        }
        // What the task reads is handed over, and what it made handed back, through these
        // atomics, where a checker of threads sees it, not only through the pool's own locks.
        published.store(true, std::memory_order_release);
        done = QtConcurrent::run([this] { makeIndexes(); });
    }

    ~Background()
    {
        stopReading();
        for (std::atomic<GraphPickIndex*>& slot : made)
            delete slot.load(std::memory_order_acquire);
    }

    void stopReading() override
    {
        stop.store(true, std::memory_order_relaxed);
        done.waitForFinished();
        finished.load(std::memory_order_acquire);
        for (StrukturGraph* graph : graphs)
            if (graph && graph->reader() == this)
                graph->setReader(nullptr);
        // Unmarked graphs may end: they are not looked at again, only compared by address.
        std::fill(graphs.begin(), graphs.end(), nullptr);
    }

    bool running() const
    {
        if (!done.isFinished())
            return true;
        finished.load(std::memory_order_acquire);
        return false;
    }

    // The index made for the graph at its revision, or null: not made (yet), or made for
    // another revision or another graph that lived at that address.
    std::unique_ptr<const GraphPickIndex> take(const StrukturGraph* graph, uint64_t revision)
    {
        const auto found = position.find(graph);
        if (found == position.end() || revisions[found->second] != revision)
            return nullptr;
        return std::unique_ptr<const GraphPickIndex>(made[found->second].exchange(nullptr, std::memory_order_acquire));
    }

private:
    // The task's work, on the pool.
    void makeIndexes()
    {
        runBelowGui();
        if (published.load(std::memory_order_acquire)) {
            for (size_t i = 0; i < graphs.size() && !stop.load(std::memory_order_relaxed); ++i) {
                auto index = std::make_unique<GraphPickIndex>(*graphs[i], &stop);
                if (!index->interrupted())
                    made[i].store(index.release(), std::memory_order_release);
            }
        }
        finished.store(true, std::memory_order_release);
    }

    std::vector<StrukturGraph*> graphs;
    std::vector<uint64_t> revisions;
    std::unordered_map<const StrukturGraph*, size_t> position;
    std::vector<std::atomic<GraphPickIndex*>> made;
    std::atomic<bool> published{false};
    std::atomic<bool> stop{false};
    mutable std::atomic<bool> finished{false};
    QFuture<void> done;
};

PickIndex::PickIndex() = default;

PickIndex::~PickIndex() = default;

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

void PickIndex::prepare(const StrukturGraphMap* graphs)
{
    update(graphs);
    // What the last run made is taken first; a graph it had not come to is made anew.
    if (background) {
        for (const Filed& entry : filed)
            if (!entry.index)
                entry.index = background->take(entry.graph, entry.revision);
        background.reset();
    }
    if (!graphs)
        return;
    std::vector<StrukturGraph*> missing;
    // One entry per graph, in the map's order.
    auto graph = graphs->begin();
    for (const Filed& entry : filed) {
        StrukturGraph* read = (graph++)->second.get();
        // A graph whose elements wait is left to its first query, and so is one that other work reads.
        if (!entry.index && !read->elementsWaiting() && !read->reader())
            missing.push_back(read);
    }
    if (!missing.empty())
        background = std::make_unique<Background>(std::move(missing));
}

bool PickIndex::preparing() const
{
    return background && background->running();
}

void PickIndex::complete(const Filed& entry) const
{
    if (background)
        entry.index = background->take(entry.graph, entry.revision);
    if (!entry.index)
        entry.index = std::make_unique<const GraphPickIndex>(*entry.graph);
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
            complete(entry);
        }
        if (!finite || entry.index->mayTouch(area))
            entry.index->near(area, found);
    }
}
