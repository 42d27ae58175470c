#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class Connection;
class Node;
class Struktur;
class StrukturGraph;

// The breadth-first search of a drawing graph from one start element, done once over the whole
// graph, that answers the path to every end element in the time of the path's own length. The
// paths are exactly those of StrukturGraph::findPath: the search keeps, for every node, when the
// search of findPath would first have met it, so that the end node findPath stops at, and the walk
// back from it, come out the same. The path selector asks for a path on every cursor event while
// the start stays.
class CamPathTree
{
public:
    // Searches the graph from the start element (a node or a connection of it).
    void build(StrukturGraph* graph, Struktur* start);
    // Whether the tree was built from this start on this graph in the drawing's present state.
    bool isFor(const StrukturGraph* graph, const Struktur* start) const;
    // What StrukturGraph::findPath gives from the start to the end element; with `links`, also
    // the connection between each two nodes of it that a walk along the path takes (the
    // lowest-numbered one joining them).
    std::vector<Node*> pathTo(Struktur* end, std::vector<Connection*>* links = nullptr) const;
    // Forgets the search.
    void clear();

private:
    struct Reached
    {
        Node* node = nullptr;
        uint32_t depth = 0;
        // The search's step at which the node was first met as the far end of a connection, and,
        // for a start node, at which it was taken from the queue; 0 for never.
        uint64_t met = 0;
        uint64_t taken = 0;
        // The node one level nearer the start across the node's lowest-numbered connection
        // leading there (an index into reached_); none for a start node.
        uint32_t nearer = UINT32_MAX;
        Connection* nearerLink = nullptr;
    };
    // The element's nodes (a node, or a connection's two ends) when all lie in the graph.
    std::vector<Node*> sidesOf(Struktur* element) const;
    // Where the node stands in reached_; UINT32_MAX for a node not reached.
    uint32_t indexOf(const Node* node) const;
    const Reached* find(const Node* node) const;

    StrukturGraph* graph_ = nullptr;
    Struktur* start_ = nullptr;
    uint64_t generation_ = 0;
    // Every node reached, in the order the search reached them, and where each one stands there.
    std::vector<Reached> reached_;
    // Where each reached node stands in reached_: by its number less firstNr_ while the graph's
    // numbers lie close together, else (and for a number taken by another graph's node) hashed.
    uint32_t firstNr_ = 0;
    std::vector<uint32_t> byNr_;
    std::unordered_map<const Node*, uint32_t> index_;
};
