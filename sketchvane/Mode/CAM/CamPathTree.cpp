#include "sketchvane/Mode/CAM/CamPathTree.h"

#include "sketchvane/model/Connection.h"
#include "sketchvane/model/Node.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturNode.h"

#include <algorithm>

void CamPathTree::clear()
{
    graph_ = nullptr;
    start_ = nullptr;
    reached_.clear();
    byNr_.clear();
    index_.clear();
}

bool CamPathTree::isFor(const StrukturGraph* graph, const Struktur* start) const
{
    return graph_ == graph && start_ == start && generation_ == Graph::drawingGeneration();
}

std::vector<Node*> CamPathTree::sidesOf(Struktur* element) const
{
    std::vector<Node*> sides;
    if (!element)
        return sides;
    if (element->kind == Struktur::KindNode)
        sides = {static_cast<StrukturNode*>(element)};
    else if (element->kind == Struktur::KindConnection)
        sides = {static_cast<StrukturConnection*>(element)->node1, static_cast<StrukturConnection*>(element)->node2};
    const bool ours = std::all_of(sides.begin(), sides.end(), [this](const Node* node) { return node && node->graph == graph_; });
    return ours ? sides : std::vector<Node*>();
}

uint32_t CamPathTree::indexOf(const Node* node) const
{
    const uint32_t offset = node->nr - firstNr_;
    if (offset < byNr_.size()) {
        const uint32_t place = byNr_[offset];
        if (place != UINT32_MAX && reached_[place].node == node)
            return place;
    }
    if (index_.empty())
        return UINT32_MAX;
    const auto found = index_.find(node);
    return found == index_.end() ? UINT32_MAX : found->second;
}

const CamPathTree::Reached* CamPathTree::find(const Node* node) const
{
    const uint32_t place = indexOf(node);
    return place == UINT32_MAX ? nullptr : &reached_[place];
}

void CamPathTree::build(StrukturGraph* graph, Struktur* start)
{
    clear();
    graph_ = graph;
    start_ = start;
    generation_ = Graph::drawingGeneration();
    if (!graph)
        return;
    const Graph::NodeMap& nodes = graph->getNodes();
    reached_.reserve(nodes.size());
    // Numbers that lie close together index a plain table; others, and a node whose number is
    // taken there by another graph's, go to the hash map.
    if (!nodes.empty()) {
        firstNr_ = nodes.begin()->first;
        const uint64_t span = uint64_t(nodes.rbegin()->first) - firstNr_ + 1;
        if (span <= 4 * uint64_t(nodes.size()) + 1024)
            byNr_.assign(size_t(span), UINT32_MAX);
        else
            index_.reserve(nodes.size());
    }
    const auto reach = [this](Node* node, uint32_t depth) {
        const uint32_t known = indexOf(node);
        if (known != UINT32_MAX)
            return known;
        const uint32_t place = uint32_t(reached_.size());
        const uint32_t offset = node->nr - firstNr_;
        if (offset < byNr_.size() && byNr_[offset] == UINT32_MAX)
            byNr_[offset] = place;
        else
            index_.emplace(node, place);
        Reached entry;
        entry.node = node;
        entry.depth = depth;
        reached_.push_back(entry);
        return place;
    };
    for (Node* seed : sidesOf(start))
        reach(seed, 0);
    // Every step that findPath's search takes, in its order: a node taken from the queue, then
    // each of its connections in ascending number that leads to another node. reached_ is the
    // queue, read from `head`. The walk back of findPath goes from each node to the far end of its
    // lowest-numbered connection one level nearer the start; every node of that level is reached
    // before the node is taken from the queue, so the same walk over its connections finds it.
    uint64_t step = 0;
    for (size_t head = 0; head < reached_.size(); ++head) {
        Node* node = reached_[head].node;
        const uint32_t depth = reached_[head].depth;
        if (depth == 0)
            reached_[head].taken = ++step;
        for (const auto& entry : node->connections) {
            Node* other = entry.second->otherEnd(node);
            if (!other || other == node)
                continue;
            ++step;
            const uint32_t place = reach(other, depth + 1);
            Reached& far = reached_[place];
            if (far.met == 0)
                far.met = step;
            if (far.depth < depth && reached_[head].nearer == UINT32_MAX) {
                reached_[head].nearer = place;
                reached_[head].nearerLink = entry.second;
            }
        }
    }
}

std::vector<Node*> CamPathTree::pathTo(Struktur* end, std::vector<Connection*>* links) const
{
    if (links)
        links->clear();
    if (!start_ || !end || end == start_)
        return {};
    // findPath stops at the end node it comes to first: a start node as it takes it from the
    // queue, any node as it meets it across a connection.
    Node* found = nullptr;
    uint64_t first = UINT64_MAX;
    bool taken = false;
    for (Node* node : sidesOf(end)) {
        const Reached* reached = find(node);
        if (!reached)
            continue;
        if (reached->taken && reached->taken < first && (!reached->met || reached->taken < reached->met)) {
            found = node;
            first = reached->taken;
            taken = true;
        } else if (reached->met && reached->met < first) {
            found = node;
            first = reached->met;
            taken = false;
        }
    }
    if (!found)
        return {};
    if (taken)
        return {found};
    // Back to a start node.
    std::vector<Node*> path;
    path.reserve(find(found)->depth + 1);
    for (const Reached* entry = find(found);; entry = &reached_[entry->nearer]) {
        path.push_back(entry->node);
        if (entry->depth == 0)
            break;
        if (entry->nearer == UINT32_MAX)
            return {};
        if (links)
            links->push_back(entry->nearerLink);
    }
    std::reverse(path.begin(), path.end());
    if (links)
        std::reverse(links->begin(), links->end());
    return path;
}
