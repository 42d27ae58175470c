#pragma once

#include <QPointF>
#include <cstdint>
#include <memory>

class Graph;
class Node;

// An edge of a graph between two nodes. The graph owns it; its end pointers do not own.
class Connection
{
public:
    // For loading: the ends are set while reading.
    explicit Connection(uint32_t nr);
    Connection(Node* node1, Node* node2, uint32_t nr);
    // Numbered from the process-wide generic counter, without ends: scratch connections only.
    Connection();
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Makes the two connections that replace this one, meeting in a new node near `at` (the
    // first from node1 to the new node, the second from it to node2) and stores them in the out
    // parameters; adds nothing to a graph. The generic connection cannot split and returns false.
    virtual bool splitAt(QPointF at, std::shared_ptr<Node>& newNode,
                         std::shared_ptr<Connection>& first, std::shared_ptr<Connection>& second);

    Node* getNode1() const { return node1; }
    Node* getNode2() const { return node2; }
    // The end across from `node`: node2 when `node` is node1, else node1.
    Node* otherEnd(const Node* node) const { return node == node1 ? node2 : node1; }

    uint32_t nr;
    // The graph that holds the connection; set by Graph::addConnection (the loader sets it
    // before reading, since reading looks the end nodes up there).
    Graph* graph = nullptr;
    Node* node1 = nullptr;
    Node* node2 = nullptr;

private:
    friend class Graph;
    static uint32_t genericConnectionCounter;
};
