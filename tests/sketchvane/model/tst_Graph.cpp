/*
 * Checks how a graph keeps its nodes, its connections and the pointers between them consistent
 * through adding, removing, merging and splitting. The graph holds its elements by shared
 * pointers, while nodes list their connections by plain pointers, so the tests look at both sides
 * after a change. Splitting takes two calls: testAllConnected walks from a start node, then
 * splitUnconnected moves the smaller side into a new graph. The last test registers a reader and
 * checks that it is stopped once, while the graph still holds its old content. Small helpers build
 * graphs with chosen numbers, so expected results can be written as lists of keys.
 */
#include "ModelChecks.h"
#include "sketchvane/model/Graph.h"

#include <QTest>
#include "tests/support/TestMain.h"
#include <vector>

using ModelChecks::keys;
using ModelChecks::Numbers;

namespace {

// Builds generic graphs by node and connection numbers.
void addNodes(Graph& graph, std::initializer_list<uint32_t> numbers)
{
    for (uint32_t nr : numbers)
        graph.addNode(std::make_shared<Node>(nr));
}

// Both end nodes must already be in the graph, as at() throws for a number it does not hold. The
// returned pointer shares ownership, so a caller that keeps it also keeps the connection alive.
std::shared_ptr<Connection> link(Graph& graph, uint32_t nr, uint32_t from, uint32_t to)
{
    auto connection = std::make_shared<Connection>(graph.getNodes().at(from).get(),
                                                   graph.getNodes().at(to).get(), nr);
    graph.addConnection(connection);
    return connection;
}

// A path through the given node numbers; connection i + 100 joins the i-th and (i+1)-th.
void addPath(Graph& graph, const std::vector<uint32_t>& numbers)
{
    for (uint32_t nr : numbers)
        graph.addNode(std::make_shared<Node>(nr));
    // A connection's number comes from its start node: {3, 4, 5} gives 103 for 3-4 and 104 for
    // 4-5. Paths over different nodes can thus share a graph without their connection numbers
    // clashing. Writing i + 1 < size() keeps an empty list from wrapping around below zero.
    for (size_t i = 0; i + 1 < numbers.size(); ++i)
        link(graph, uint32_t(100 + numbers[i]), numbers[i], numbers[i + 1]);
}

// Both ends are included: range(6, 10) gives 6, 7, 8, 9, 10. If first is greater than last, the
// result is empty.
std::vector<uint32_t> range(uint32_t first, uint32_t last)
{
    std::vector<uint32_t> numbers;
    for (uint32_t nr = first; nr <= last; ++nr)
        numbers.push_back(nr);
    return numbers;
}

// Work on another thread reading a graph, as far as the graph sees it: what the graph held when
// it was stopped, and how often.
class Reading : public GraphReader
{
public:
    // Registers itself at once, so a test fills the graph first and creates the reader afterwards;
    // otherwise the filling would count as a change.
    explicit Reading(Graph& graph) : graph(&graph) { graph.setReader(this); }
    void stopReading() override
    {
        ++stops;
        heldAtStop = {uint32_t(graph->getNodes().size()), uint32_t(graph->getConnections().size())};
        // Signing off here means that further steps of the same change find no reader, so stops
        // remains 1 even when removing a node also removes its connections.
        graph->setReader(nullptr);
    }
    Graph* graph;
    int stops = 0;
    Numbers heldAtStop;
};

// One value for each way of changing a graph that the reader test tries; its switch carries them
// out.
enum class GraphChange { AddNode, AddConnection, RemoveConnection, RemoveNode, Merge, Split, AddAllFrom, Destroy };

} // namespace

// Lets the enum be stored in a QVariant, which the test data columns need. The macro specializes a
// Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(GraphChange)

class TestGraph : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void addConnectionEntersBothEnds();
    void addConnectionUnderAHeldNumberRemovesTheOldOne();
    void addNodeUnderAHeldNumberRemovesTheOldOne();
    void removeNodeRemovesItsConnections();
    void removingWhatIsNotHeldDoesNothing();
    void genericConnectionDoesNotSplit();
    void twoTrianglesSplitApart();
    void splitMovesTheSmallerSide_data();
    void splitMovesTheSmallerSide();
    void singleNodeIsConnected();
    void mergeWithinOneGraphOnlyAddsTheConnection();
    void mergeAcrossGraphsEmptiesTheOther();
    void mergeWithoutAnEndHereChangesNothing();
    void addAllFromSharesTheElements();
    void destroyingTheGraphReleasesItsElements();
    void genericNumbering();
    void readerStoppedBeforeEveryChange_data();
    void readerStoppedBeforeEveryChange();
};

void TestGraph::init()
{
    // The counters are shared by the whole program. Reset before each test function and data row,
    // they let a test expect fixed numbers, such as 0 for the first split-off graph, whatever ran
    // before.
    Graph::resetGenericCountersForTest();
}

void TestGraph::addConnectionEntersBothEnds()
{
    Graph graph(1);
    addNodes(graph, {1, 2});
    const auto connection = link(graph, 7, 1, 2);
    QCOMPARE(connection->graph, &graph);
    QCOMPARE(graph.getConnections().at(7), connection);
    // Nodes list a connection by plain pointer under its number, at both ends. Whatever removes a
    // connection must therefore clear both entries.
    QCOMPARE(graph.getNodes().at(1)->connections.at(7), connection.get());
    QCOMPARE(graph.getNodes().at(2)->connections.at(7), connection.get());
    QCOMPARE(graph.getNodes().at(1)->graph, &graph);
}

void TestGraph::addConnectionUnderAHeldNumberRemovesTheOldOne()
{
    Graph graph(1);
    addNodes(graph, {1, 2, 3});
    // Only a weak pointer is kept, so the graph is the sole owner and expired() shows that it
    // really let go of the old connection.
    std::weak_ptr<Connection> old = link(graph, 7, 1, 2);
    const auto replacement = link(graph, 7, 2, 3);
    QVERIFY(old.expired());
    QCOMPARE(graph.getConnections().size(), size_t(1));
    QCOMPARE(graph.getConnections().at(7), replacement);
    // Node 1 would otherwise keep an entry of the destroyed connection.
    QVERIFY(graph.getNodes().at(1)->connections.empty());
    QCOMPARE(graph.getNodes().at(2)->connections.at(7), replacement.get());
    QCOMPARE(graph.getNodes().at(3)->connections.at(7), replacement.get());
    // Adding the same connection again keeps it.
    graph.addConnection(replacement);
    QCOMPARE(graph.getNodes().at(3)->connections.at(7), replacement.get());
}

void TestGraph::addNodeUnderAHeldNumberRemovesTheOldOne()
{
    Graph graph(1);
    addNodes(graph, {1, 2});
    link(graph, 7, 1, 2);
    std::weak_ptr<Node> old = graph.getNodes().at(1);
    graph.addNode(std::make_shared<Node>(1));
    QVERIFY(old.expired());
    // Its connection went with it, so nothing points at the destroyed node.
    QVERIFY(graph.getConnections().empty());
    QVERIFY(graph.getNodes().at(2)->connections.empty());
    QVERIFY(graph.getNodes().at(1)->connections.empty());
}

void TestGraph::removeNodeRemovesItsConnections()
{
    Graph graph(1);
    addNodes(graph, {1, 2, 3, 4});
    link(graph, 10, 1, 2);
    // Node 1 is the second end here and the first end of 10 and 12, so removal has to work in both
    // directions. Connection 13 does not touch node 1 and must survive.
    link(graph, 11, 3, 1);
    link(graph, 12, 1, 4);
    link(graph, 13, 2, 3);
    graph.removeNode(1);
    QCOMPARE(keys(graph.getNodes()), (Numbers{2, 3, 4}));
    QCOMPARE(keys(graph.getConnections()), Numbers{13});
    QCOMPARE(keys(graph.getNodes().at(2)->connections), Numbers{13});
    QCOMPARE(keys(graph.getNodes().at(3)->connections), Numbers{13});
    QVERIFY(graph.getNodes().at(4)->connections.empty());

    // Removing a connection leaves its end nodes in the graph, even when they have no connection
    // left.
    graph.removeConnection(graph.getConnections().at(13).get());
    QVERIFY(graph.getConnections().empty());
    QCOMPARE(keys(graph.getNodes()), (Numbers{2, 3, 4}));
    QVERIFY(graph.getNodes().at(2)->connections.empty());
}

void TestGraph::removingWhatIsNotHeldDoesNothing()
{
    Graph graph(1);
    addNodes(graph, {1, 2});
    link(graph, 5, 1, 2);
    // Both forms are tried, by number and by pointer: 9 is neither a node nor a connection here,
    // and null is accepted and ignored.
    graph.removeNode(9);
    graph.removeConnection(9);
    graph.removeNode(nullptr);
    graph.removeConnection(nullptr);
    QCOMPARE(keys(graph.getNodes()), (Numbers{1, 2}));
    QCOMPARE(keys(graph.getConnections()), Numbers{5});
}

void TestGraph::genericConnectionDoesNotSplit()
{
    Graph graph(1);
    addNodes(graph, {1, 2});
    const auto connection = link(graph, 5, 1, 2);
    // Both overloads, for a shared and for a plain pointer, must refuse and leave the graph as it
    // was, without a new node at the given point.
    QVERIFY(!graph.splitConnectionAt(connection, QPointF(1, 1)));
    QVERIFY(!graph.splitConnectionAt(connection.get(), QPointF(1, 1)));
    QCOMPARE(keys(graph.getNodes()), (Numbers{1, 2}));
    QCOMPARE(keys(graph.getConnections()), Numbers{5});
    QCOMPARE(keys(graph.getNodes().at(1)->connections), Numbers{5});
}

void TestGraph::twoTrianglesSplitApart()
{
    Graph graph(1);
    addNodes(graph, {1, 2, 3, 4, 5, 6});
    link(graph, 10, 1, 2);
    link(graph, 11, 2, 3);
    link(graph, 12, 3, 1);
    link(graph, 13, 4, 5);
    link(graph, 14, 5, 6);
    link(graph, 15, 6, 4);
    // The walk from node 2 reaches 1, 2 and 3 and leaves that result in the graph.
    // splitUnconnected works from it, so this call has to come first.
    QVERIFY(!graph.testAllConnected(graph.getNodes().at(2).get()));
    QCOMPARE(graph.visitedCount(), 3u);

    // 3 is not smaller than 6 - 3: the unreached triangle moves.
    const std::unique_ptr<Graph> part = graph.splitUnconnected();
    QCOMPARE(part->nr, 0u);
    QCOMPARE(keys(part->getNodes()), (Numbers{4, 5, 6}));
    QCOMPARE(keys(part->getConnections()), (Numbers{13, 14, 15}));
    QCOMPARE(keys(graph.getNodes()), (Numbers{1, 2, 3}));
    QCOMPARE(keys(graph.getConnections()), (Numbers{10, 11, 12}));
    // The moved elements must point to their new graph. Two connections at each node show that the
    // triangle arrived whole.
    for (const auto& entry : part->getNodes()) {
        QCOMPARE(entry.second->graph, part.get());
        QCOMPARE(entry.second->connections.size(), size_t(2));
    }
    for (const auto& entry : part->getConnections())
        QCOMPARE(entry.second->graph, part.get());
    // Each half is now connected in itself, and the marks of the earlier walk do not disturb a new
    // one.
    QVERIFY(part->testAllConnected(part->getNodes().at(6).get()));
    QVERIFY(graph.testAllConnected(graph.getNodes().at(1).get()));
}

void TestGraph::splitMovesTheSmallerSide_data()
{
    QTest::addColumn<uint32_t>("reached");
    QTest::addColumn<Numbers>("moved");
    // Ten nodes in two paths, 1..reached and reached+1..10; the test starts at node 1.
    QTest::newRow("2 of 10 reached: the reached move") << 2u << Numbers{1, 2};
    // The reached side moves only if it is smaller than the rest: 2 < 8 moves nodes 1 and 2, but 5
    // < 5 and 8 < 2 are false, so there the unreached nodes move.
    QTest::newRow("5 of 10 reached: a tie, the unreached move") << 5u << range(6, 10);
    QTest::newRow("8 of 10 reached: the unreached move") << 8u << Numbers{9, 10};
}

void TestGraph::splitMovesTheSmallerSide()
{
    QFETCH(uint32_t, reached);
    QFETCH(Numbers, moved);
    Graph graph(1);
    addPath(graph, range(1, reached));
    // The two paths are not joined. With 2 reached there are connection 101 and connections 103 to
    // 109, but no 102.
    addPath(graph, range(reached + 1, 10));
    QVERIFY(!graph.testAllConnected(graph.getNodes().at(1).get()));
    QCOMPARE(graph.visitedCount(), reached);
    const std::unique_ptr<Graph> part = graph.splitUnconnected();
    QCOMPARE(keys(part->getNodes()), moved);
    // A path of n nodes has n - 1 connections. If 2 of 10 nodes move, 1 connection goes with them
    // and 7 stay with the other 8 nodes, so none is lost or left on the wrong side.
    QCOMPARE(part->getConnections().size(), moved.size() - 1);
    QCOMPARE(graph.getNodes().size() + moved.size(), size_t(10));
    QCOMPARE(graph.getConnections().size(), graph.getNodes().size() - 1);
}

void TestGraph::singleNodeIsConnected()
{
    Graph graph(1);
    addNodes(graph, {4});
    QVERIFY(graph.testAllConnected(graph.getNodes().at(4).get()));
    QCOMPARE(graph.visitedCount(), 1u);
    // A start node of another graph reaches nothing here.
    Graph other(2);
    // The node has the same number as the one in the first graph, which shows that the start is
    // recognised by the object and not by its number.
    addNodes(other, {4});
    QVERIFY(!graph.testAllConnected(other.getNodes().at(4).get()));
    QVERIFY(!graph.testAllConnected(nullptr));
    // A walk that cannot start also clears the count, which was 1 after the successful walk above.
    QCOMPARE(graph.visitedCount(), 0u);
}

void TestGraph::mergeWithinOneGraphOnlyAddsTheConnection()
{
    Graph graph(1);
    addPath(graph, {1, 2, 3});
    // Built but not yet added: mergeByConnection enters it. It closes the path 1-2-3 to a ring.
    auto closing = std::make_shared<Connection>(graph.getNodes().at(3).get(), graph.getNodes().at(1).get(), 50);
    QCOMPARE(graph.mergeByConnection(closing), &graph);
    QCOMPARE(keys(graph.getConnections()), (Numbers{50, 101, 102}));
    QCOMPARE(keys(graph.getNodes().at(1)->connections), (Numbers{50, 101}));
}

void TestGraph::mergeAcrossGraphsEmptiesTheOther()
{
    Graph graph(1);
    addPath(graph, {1, 2});
    Graph other(2);
    addPath(other, {3, 4, 5});
    // Called on the graph of node1, and also when this graph holds only node2.
    auto bridge = std::make_shared<Connection>(other.getNodes().at(3).get(), graph.getNodes().at(2).get(), 50);
    // The result is the graph that holds everything afterwards, here the one the call was made on,
    // although the first end of the bridge lies in the other graph.
    QCOMPARE(graph.mergeByConnection(bridge), &graph);
    QCOMPARE(keys(graph.getNodes()), (Numbers{1, 2, 3, 4, 5}));
    QCOMPARE(keys(graph.getConnections()), (Numbers{50, 101, 103, 104}));
    QVERIFY(other.getNodes().empty());
    QVERIFY(other.getConnections().empty());
    // The nodes and connections taken over must name their new graph as well, or later changes
    // would go by the emptied one.
    for (const auto& entry : graph.getNodes())
        QCOMPARE(entry.second->graph, &graph);
    for (const auto& entry : graph.getConnections())
        QCOMPARE(entry.second->graph, &graph);
    QVERIFY(graph.testAllConnected(graph.getNodes().at(1).get()));
}

void TestGraph::mergeWithoutAnEndHereChangesNothing()
{
    Graph graph(1);
    addPath(graph, {1, 2});
    Graph left(2);
    addNodes(left, {3});
    Graph right(3);
    addNodes(right, {4});
    auto elsewhere = std::make_shared<Connection>(left.getNodes().at(3).get(), right.getNodes().at(4).get(), 50);
    QVERIFY(!graph.mergeByConnection(elsewhere));
    // Both ends in one graph that is not this one.
    auto inLeft = std::make_shared<Connection>(left.getNodes().at(3).get(), left.getNodes().at(3).get(), 51);
    QVERIFY(!graph.mergeByConnection(inLeft));
    QCOMPARE(keys(graph.getNodes()), (Numbers{1, 2}));
    QCOMPARE(keys(graph.getConnections()), Numbers{101});
    QCOMPARE(left.getNodes().size(), size_t(1));
    // Neither creating the two connections nor the refused merges may leave an entry at the node.
    QVERIFY(left.getNodes().at(3)->connections.empty());
}

void TestGraph::addAllFromSharesTheElements()
{
    Graph source(1);
    addPath(source, {1, 2, 3});
    Graph target(2);
    addNodes(target, {9});
    target.addAllFrom(&source);
    QCOMPARE(keys(target.getNodes()), (Numbers{1, 2, 3, 9}));
    QCOMPARE(keys(target.getConnections()), (Numbers{101, 102}));
    QCOMPARE(keys(source.getNodes()), (Numbers{1, 2, 3}));
    QCOMPARE(source.getNodes().at(2), target.getNodes().at(2));
    // The elements are shared and not copied. Both graphs list node 2, but its graph pointer can
    // name only one of them, and that is now the target.
    QCOMPARE(source.getNodes().at(2)->graph, &target);
    QCOMPARE(source.getConnections().at(101)->graph, &target);
    QCOMPARE(keys(target.getNodes().at(2)->connections), (Numbers{101, 102}));

    target.addAllFrom(nullptr);
    // Adding a graph to itself must change nothing, just like adding null.
    target.addAllFrom(&target);
    QCOMPARE(keys(target.getNodes()), (Numbers{1, 2, 3, 9}));
    QCOMPARE(keys(target.getNodes().at(2)->connections), (Numbers{101, 102}));
}

void TestGraph::destroyingTheGraphReleasesItsElements()
{
    std::weak_ptr<Node> node;
    std::weak_ptr<Connection> connection;
    {
        Graph graph(1);
        addPath(graph, {1, 2});
        node = graph.getNodes().at(1);
        connection = graph.getConnections().at(101);
    }
    // With the graph gone nothing else owns the elements, so they expire. If nodes and connections
    // held each other by shared pointers, they would stay alive here.
    QVERIFY(node.expired());
    QVERIFY(connection.expired());
}

void TestGraph::genericNumbering()
{
    QCOMPARE(Node().nr, 0u);
    QCOMPARE(Node().nr, 1u);
    // Connections count separately from nodes: the first one gets 0 although two nodes have been
    // numbered.
    QCOMPARE(Connection().nr, 0u);
    const Connection loaded(42);
    QCOMPARE(loaded.nr, 42u);
    QVERIFY(!loaded.getNode1() && !loaded.getNode2());
    Graph graph(1);
    addPath(graph, {1, 2, 3, 4});
    graph.testAllConnected(graph.getNodes().at(1).get());
    // The path is connected, so the walk reaches all 4 nodes; 4 < 0 is false and the empty
    // unreached side is what moves. A graph is returned even so and takes the next number. The
    // graph made with the number 1 did not use up any.
    QCOMPARE(graph.splitUnconnected()->nr, 0u);
    QCOMPARE(graph.splitUnconnected()->nr, 1u);
    Graph::resetGenericCountersForTest();
    QCOMPARE(Node().nr, 0u);
}

void TestGraph::readerStoppedBeforeEveryChange_data()
{
    QTest::addColumn<GraphChange>("change");
    QTest::newRow("node added") << GraphChange::AddNode;
    QTest::newRow("connection added") << GraphChange::AddConnection;
    QTest::newRow("connection removed") << GraphChange::RemoveConnection;
    QTest::newRow("node removed") << GraphChange::RemoveNode;
    QTest::newRow("merged with another graph") << GraphChange::Merge;
    QTest::newRow("split") << GraphChange::Split;
    QTest::newRow("another graph's elements added") << GraphChange::AddAllFrom;
    QTest::newRow("destroyed") << GraphChange::Destroy;
}

void TestGraph::readerStoppedBeforeEveryChange()
{
    QFETCH(GraphChange, change);
    // Two pieces, 1-2-3 and 4-5, and another graph 6-7.
    auto graph = std::make_unique<Graph>(1);
    addPath(*graph, {1, 2, 3});
    addPath(*graph, {4, 5});
    Graph other(2);
    addPath(other, {6, 7});
    // Created after both graphs are filled and declared last, so it is destroyed first. By then it
    // has signed off, and the graph does not call a reader that no longer exists.
    Reading reading(*graph);
    switch (change) {
    case GraphChange::AddNode:
        addNodes(*graph, {8});
        break;
    case GraphChange::AddConnection:
        link(*graph, 9, 3, 4);
        break;
    case GraphChange::RemoveConnection:
        graph->removeConnection(101);
        break;
    case GraphChange::RemoveNode:
        // Node 5 takes connection 104 with it: two removals, but the reader is stopped only once.
        graph->removeNode(5);
        break;
    case GraphChange::Merge:
        graph->mergeByConnection(
            std::make_shared<Connection>(graph->getNodes().at(3).get(), other.getNodes().at(6).get(), 9));
        break;
    case GraphChange::Split:
        graph->testAllConnected(graph->getNodes().at(1).get());
        graph->splitUnconnected();
        break;
    case GraphChange::AddAllFrom:
        graph->addAllFrom(&other);
        break;
    case GraphChange::Destroy:
        // The graph must stop the reader while its elements are still there, as the counts below
        // expect 5 nodes and 3 connections here too.
        graph.reset();
        break;
    }
    QCOMPARE(reading.stops, 1);
    // Five nodes and the connections 101, 102 and 104: the content before the change, which shows
    // that the reader was stopped before anything was touched.
    QCOMPARE(reading.heldAtStop, (Numbers{5, 3}));
    if (graph)
        QVERIFY(!graph->reader());
}

// Runs with a core application only, so these tests need no display.
TEST_GUILESS_MAIN(TestGraph)
#include "tst_Graph.moc"
