#pragma once

#include "sketchvane/model/Connection.h"
#include "sketchvane/model/GraphReader.h"
#include "sketchvane/model/Node.h"

#include <QPointF>
#include <cstdint>
#include <map>
#include <memory>

// Numbered nodes joined by numbered connections, free of drawing concerns. The graph owns its
// elements through two maps keyed by the elements' own numbers; every walk over them runs in
// ascending number, and path search, connectivity split and file order follow from that.
// An element's geometry is set before it enters a graph and stays while it is there: the caches
// over a drawing (bounds, the pick index) follow only the changes counted below.
class Graph
{
public:
    using NodeMap = std::map<uint32_t, std::shared_ptr<Node>>;
    using ConnectionMap = std::map<uint32_t, std::shared_ptr<Connection>>;

    explicit Graph(uint32_t nr);
    virtual ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // The elements; a graph whose elements wait to be made makes them first.
    const ConnectionMap& getConnections() const
    {
        makeWaitingElements();
        return connections;
    }
    const NodeMap& getNodes() const
    {
        makeWaitingElements();
        return nodes;
    }
    // Whether the elements wait to be made: the graph stands for them by values of its owner's,
    // which it draws and bounds from, until anything asks for its elements.
    bool elementsWaiting() const { return elementsWaiting_; }

    // Stores the node under its number and points it to this graph. Another node held under
    // that number is removed first, with its connections.
    void addNode(const std::shared_ptr<Node>& node);
    // Stores the connection (both ends set) under its number, points it to this graph and
    // enters it into both end nodes. Another connection held under that number is removed first,
    // so no node keeps an entry of it.
    void addConnection(const std::shared_ptr<Connection>& connection);
    // Takes the connection out of both end nodes and out of the graph; the end nodes stay.
    // A number the graph does not hold does nothing.
    void removeConnection(uint32_t nr);
    void removeConnection(Connection* connection);
    // Removes the node's connections (their far ends stay) and then the node.
    void removeNode(uint32_t nr);
    void removeNode(Node* node);

    // Replaces the connection by the two connections and the node that its splitAt makes near
    // `at`; returns the new node, or nothing (graph unchanged) when the connection cannot split
    // or the numbers of the new elements are taken in this graph.
    std::shared_ptr<Node> splitConnectionAt(Connection* connection, QPointF at);
    std::shared_ptr<Node> splitConnectionAt(const std::shared_ptr<Connection>& connection,
                                            QPointF at);
    // Adds a new connection between two nodes that already lie in graphs. Both in this graph:
    // only the connection is added. One in this graph and one in another: everything of the
    // other graph moves here with the connection, and the other graph is left empty for its
    // owner to remove. Returns this graph, or null (nothing changed) when neither end lies here.
    Graph* mergeByConnection(const std::shared_ptr<Connection>& connection);
    // Whether every node is reachable from `start`, a node of this graph. Leaves the reached
    // flags and visitedCount() for splitUnconnected().
    bool testAllConnected(Node* start);
    // Moves the smaller side of the partition found by the last testAllConnected (at a tie, the
    // unreached side) into a new plain graph, which the caller owns.
    virtual std::unique_ptr<Graph> splitUnconnected();
    // Adds every node and then every connection of `other` (ascending number); they are then
    // held by both graphs and point back to this one. Null or this graph itself does nothing.
    void addAllFrom(Graph* other);

    // Nodes reached by the last testAllConnected.
    uint32_t visitedCount() const { return visitedCount_; }

    // Zeroes the process-wide generic counters of scratch nodes, connections and graphs. For
    // tests only: the program never resets them.
    static void resetGenericCountersForTest();

    // Counts every change of the elements of any graph, every graph destroyed and every change
    // of a map of graphs announced by its owner, so that a cache over a drawing knows when it is
    // stale.
    static uint64_t drawingGeneration() { return generation; }
    // Owners of graph maps call this when they file or drop a graph.
    static void noteDrawingChanged() { ++generation; }
    // Changes with every change of this graph's elements. Taken from the drawing generation, so
    // no two graphs ever share a revision: a graph made where a destroyed one was cannot pass
    // for it.
    uint64_t revision() const { return revision_; }
    // Counts a change of the elements' own values that their drawing depends on (a tab height),
    // made while they stay in the graph.
    void noteElementsChanged() { changed(); }

    // The work on another thread that reads the graph, or none; set and cleared by that work, on
    // the GUI thread. A change of the graph, and its end, first stops it.
    GraphReader* reader() const { return reader_; }
    void setReader(GraphReader* reader) { reader_ = reader; }

    uint32_t nr;

protected:
    // Every change of the two maps ends here.
    void changed() { revision_ = ++generation; }
    // Every change of the two maps, and of whether the elements wait, starts here.
    void beforeChange()
    {
        if (reader_)
            reader_->stopReading();
    }
    // From now on the elements wait: makeElements() makes them on first use of either map.
    void letElementsWait();
    // Adds the elements that wait. Making them changes nothing that is drawn or saved: the
    // graph keeps its revision.
    virtual void makeElements();
    void makeWaitingElements() const
    {
        if (elementsWaiting_)
            const_cast<Graph*>(this)->makeElementsNow();
    }

    ConnectionMap connections;
    NodeMap nodes;

private:
    void makeElementsNow();

    GraphReader* reader_ = nullptr;
    bool elementsWaiting_ = false;
    uint32_t visitedCount_ = 0;
    uint64_t revision_ = 0;
    static uint32_t genericGraphCounter;
    static uint64_t generation;
};
