#pragma once

#include <cstdint>
#include <map>

class Connection;
class Graph;

// A vertex of a graph: its number, the graph that holds it and every connection that ends at
// it. The graph owns it; the connection entries stay consistent only while every change goes
// through Graph::addConnection and Graph::removeConnection. No virtual operations: a drawing
// graph tells its nodes apart by their kind record.
class Node
{
public:
    explicit Node(uint32_t nr);
    // Numbered from the process-wide generic counter: scratch nodes only; drawn and saved nodes
    // take drawing numbers.
    Node();
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    uint32_t nr;
    // Scratch of the drawing graph's path search: the node's breadth-first depth, valid while
    // searchMark holds the mark of the search that runs (no search needs to clear it first).
    uint32_t searchDepth = 0;
    // The graph that holds the node; set by Graph::addNode.
    Graph* graph = nullptr;
    uint32_t searchMark = 0;
    // Scratch flag of the graph's last connectivity test.
    bool visited = false;
    // Scratch of the path search: the walk back has stepped on from this node.
    bool searchStepped = false;
    // Every connection that ends here, by number.
    std::map<uint32_t, Connection*> connections;

private:
    friend class Graph;
    static uint32_t genericNodeCounter;
};
