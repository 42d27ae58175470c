/*
 * Keeps the nodes and connections of a graph consistent while they are added, removed, merged and
 * split. The maps own the elements, while nodes hold plain pointers to their connections and each
 * element points back to its graph, so additions and removals update these together. A change
 * first calls beforeChange(), which stops a reader, then makes any waiting elements, and ends with
 * changed(), which gives a new revision. Splitting off a part takes two steps: testAllConnected()
 * marks the reached nodes and splitUnconnected() moves one side by those marks, so the graph must
 * not change in between.
 */
#include "sketchvane/model/Graph.h"

#include "sketchvane/model/ModelLog.h"

#include <vector>

uint32_t Graph::genericGraphCounter = 0;
uint64_t Graph::generation = 0;

Graph::Graph(uint32_t nr) : nr(nr), revision_(++generation)
{
}

Graph::~Graph()
{
    // The reader has to stop before the elements it walks are gone.
    beforeChange();
    qCDebug(lcSketchvaneModel) << "Graph::~Graph" << "delete Graph";
    nodes.clear();
    connections.clear();
    noteDrawingChanged();
}

void Graph::letElementsWait()
{
    beforeChange();
    elementsWaiting_ = true;
}

void Graph::makeElements()
{
}

void Graph::makeElementsNow()
{
    beforeChange();
    // Cleared first: addNode() and addConnection() call makeWaitingElements(), which would
    // otherwise come back here without end.
    elementsWaiting_ = false;
    const uint64_t kept = revision_;
    makeElements();
    // Adding elements raises the revision, so the old one is put back. With revision 7 and
    // generation 9, two additions lift both to 11, then the revision returns to 7 while the
    // generation stays.
    revision_ = kept;
}

void Graph::resetGenericCountersForTest()
{
    Node::genericNodeCounter = 0;
    Connection::genericConnectionCounter = 0;
    genericGraphCounter = 0;
}

void Graph::addNode(const std::shared_ptr<Node>& node)
{
    beforeChange();
    makeWaitingElements();
    const auto held = nodes.find(node->nr);
    // Adding the same node again keeps its connections; only a different node under the number is
    // removed.
    if (held != nodes.end() && held->second != node)
        removeNode(node->nr);
    node->graph = this;
    nodes[node->nr] = node;
    changed();
}

void Graph::addConnection(const std::shared_ptr<Connection>& connection)
{
    beforeChange();
    makeWaitingElements();
    if (!connection->node1 || !connection->node2) {
        qCDebug(lcSketchvaneModel) << "Graph::addConnection" << "connection" << connection->nr
                                   << "has no end nodes, not added";
        return;
    }
    const auto held = connections.find(connection->nr);
    if (held != connections.end() && held->second != connection)
        removeConnection(connection->nr);
    connection->graph = this;
    connections[connection->nr] = connection;
    connection->node1->connections[connection->nr] = connection.get();
    connection->node2->connections[connection->nr] = connection.get();
    changed();
}

void Graph::removeConnection(uint32_t nr)
{
    beforeChange();
    makeWaitingElements();
    const auto held = connections.find(nr);
    if (held == connections.end())
        return;
    const Connection* connection = held->second.get();
    // Both ends forget the connection before its map entry goes, since they hold plain pointers
    // that the erase may leave dangling.
    if (connection->node1)
        connection->node1->connections.erase(nr);
    if (connection->node2)
        connection->node2->connections.erase(nr);
    qCDebug(lcSketchvaneModel) << "Graph::removeConnection";
    connections.erase(held);
    changed();
}

void Graph::removeConnection(Connection* connection)
{
    if (connection)
        removeConnection(connection->nr);
}

void Graph::removeNode(uint32_t nr)
{
    beforeChange();
    makeWaitingElements();
    const auto held = nodes.find(nr);
    if (held == nodes.end())
        return;
    // A copy: each removal erases an entry of the node's own map.
    const std::map<uint32_t, Connection*> ending = held->second->connections;
    for (const auto& entry : ending)
        removeConnection(entry.first);
    qCDebug(lcSketchvaneModel) << "Graph::removeNode";
    nodes.erase(nr);
    changed();
}

void Graph::removeNode(Node* node)
{
    if (node)
        removeNode(node->nr);
}

std::shared_ptr<Node> Graph::splitConnectionAt(Connection* connection, QPointF at)
{
    makeWaitingElements();
    std::shared_ptr<Node> node;
    std::shared_ptr<Connection> first;
    std::shared_ptr<Connection> second;
    if (!connection || !connection->splitAt(at, node, first, second) || !node || !first || !second)
        return nullptr;
    // New elements numbered like elements held here would replace them, and the split
    // connection's own ends with them: refuse instead. The numbering counters only lag behind
    // the numbers of a graph when a file's saved counters are wrong.
    if (nodes.count(node->nr) || connections.count(first->nr) || connections.count(second->nr)
        || first->nr == second->nr) {
        qCDebug(lcSketchvaneModel) << "Graph::splitConnectionAt" << "the numbers" << node->nr
                                   << first->nr << second->nr << "are taken, not split";
        return nullptr;
    }
    const uint32_t splitNr = connection->nr;
    addNode(node);
    addConnection(first);
    addConnection(second);
    removeConnection(splitNr);
    return node;
}

std::shared_ptr<Node> Graph::splitConnectionAt(const std::shared_ptr<Connection>& connection,
                                               QPointF at)
{
    return splitConnectionAt(connection.get(), at);
}

Graph* Graph::mergeByConnection(const std::shared_ptr<Connection>& connection)
{
    if (!connection->node1 || !connection->node2)
        return nullptr;
    Graph* graph1 = connection->node1->graph;
    Graph* graph2 = connection->node2->graph;
    Graph* other = nullptr;
    if (graph1 == this && graph2 == this) {
        addConnection(connection);
        return this;
    }
    if (graph1 == this)
        other = graph2;
    else if (graph2 == this)
        other = graph1;
    // Reached when neither end lies here, or when the far end belongs to no graph.
    if (!other)
        return nullptr;
    beforeChange();
    other->beforeChange();
    makeWaitingElements();
    other->makeWaitingElements();
    // addNode() points each node to this graph and leaves its connection entries alone; a
    // different node held here under the same number is removed with its connections.
    for (const auto& entry : other->nodes)
        addNode(entry.second);
    for (const auto& entry : other->connections)
        addConnection(entry.second);
    addConnection(connection);
    // Cleared directly, not with removeConnection(), which would take the moved connections out of
    // end nodes that now belong here.
    other->nodes.clear();
    other->connections.clear();
    other->changed();
    return this;
}

bool Graph::testAllConnected(Node* start)
{
    makeWaitingElements();
    visitedCount_ = 0;
    for (const auto& entry : nodes)
        entry.second->visited = false;
    if (!start || start->graph != this) {
        qCDebug(lcSketchvaneModel) << "Graph::testAllConnected" << "start node not in the graph";
        return false;
    }
    std::vector<Node*> stack{start};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        // A node can be pushed more than once: in a ring of 1, 2 and 3, node 1 pushes 2 and 3,
        // then 3 pushes 2 again, and the second 2 is skipped here, so it counts once.
        if (node->visited)
            continue;
        node->visited = true;
        ++visitedCount_;
        for (const auto& entry : node->connections) {
            Node* far = entry.second->otherEnd(node);
            if (far && !far->visited)
                stack.push_back(far);
        }
    }
    qCDebug(lcSketchvaneModel) << "Graph::testAllConnected" << visitedCount_ << " vs N:"
                               << nodes.size();
    return visitedCount_ >= nodes.size();
}

std::unique_ptr<Graph> Graph::splitUnconnected()
{
    beforeChange();
    makeWaitingElements();
    auto part = std::make_unique<Graph>(genericGraphCounter++);
    // The smaller side moves; at a tie the side the last test did not reach.
    const bool moveVisited = uint64_t(visitedCount_) * 2 < uint64_t(nodes.size());
    qCDebug(lcSketchvaneModel) << "Graph::splitUnconnected" << "moving the"
                               << (moveVisited ? "reached" : "unreached") << "nodes";
    std::vector<uint32_t> moved;
    for (const auto& entry : nodes) {
        Node* node = entry.second.get();
        // With 2 of 5 nodes reached, 4 < 5 moves the reached ones; with 2 of 4, 4 < 4 fails and
        // the unreached ones move. If all were reached, nothing matches and the part stays empty.
        if (node->visited != moveVisited)
            continue;
        part->addNode(entry.second);
        moved.push_back(entry.first);
        for (const auto& ending : node->connections) {
            const auto held = connections.find(ending.first);
            if (held == connections.end()) {
                // Moved already from its other end.
                qCDebug(lcSketchvaneModel) << "Graph::splitUnconnected" << "not found" << ending.first;
                continue;
            }
            // Writes the same keys into the end nodes again, which leaves the loop over the node's
            // connections valid.
            part->addConnection(held->second);
            // Erased from the map alone: removeConnection() would also take it out of its end
            // nodes, which move to the part as well.
            connections.erase(held);
        }
    }
    for (uint32_t number : moved)
        nodes.erase(number);
    changed();
    qCDebug(lcSketchvaneModel) << "Graph::splitUnconnected" << moved.size() << "nodes moved";
    return part;
}

void Graph::addAllFrom(Graph* other)
{
    if (!other || other == this)
        return;
    other->makeWaitingElements();
    // The other graph keeps its maps, so both graphs own these elements afterwards. An element of
    // this graph gives way to a different one coming in under its number.
    for (const auto& entry : other->nodes)
        addNode(entry.second);
    for (const auto& entry : other->connections)
        addConnection(entry.second);
}
