/*
 * Checks a drawing graph of numbered points and connections: whether it counts as simple and
 * closed, which nodes are its ends, which path findPath returns, and what render paints. The tests
 * build small graphs through the fixture's addPoint, addLine and addArc, and compare node lists by
 * number, so an expected path reads as {1, 2, 3}. The numbers come from counters shared by all
 * graphs of the process. init() therefore resets them before each test function and data row, and
 * a test that expects particular numbers must set the counters before it adds its first element.
 */
#include "DrawingFixture.h"
#include "ModelChecks.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include "tests/support/TestMain.h"

using namespace DrawingFixture;
using ModelChecks::Numbers;

namespace {

// Keeps the order of the nodes, so comparing the result with an expected list checks the direction
// of a path as well as its members.
Numbers numbersOf(const std::vector<Node*>& nodes)
{
    Numbers numbers;
    for (const Node* node : nodes)
        numbers.push_back(node->nr);
    return numbers;
}

// Points 1.. and connections 10.. in the order they are made.
void numberFromOneAndTen()
{
    StrukturNode::setMaxNodeNr(1);
    StrukturConnection::setMaxConnectionNr(10);
}

enum Shape { SingleLine, Triangle, Tee, IsolatedNode, Empty };

void build(StrukturGraph& graph, Shape shape)
{
    if (shape == Empty)
        return;
    StrukturPoint* a = addPoint(graph, 0, 0);
    if (shape == IsolatedNode)
        return;
    StrukturPoint* b = addPoint(graph, 10, 0);
    addLine(graph, a, b);
    if (shape == SingleLine)
        return;
    StrukturPoint* c = addPoint(graph, 5, 5);
    addLine(graph, b, c);
    if (shape == Triangle)
        addArc(graph, c, a, QPointF(2.5, 2.5), 180);
    else
        addLine(graph, b, addPoint(graph, 10, 10));
}

// The open path 1-2-3-4 (connections 10, 11, 12) and the separate line 5-6 (connection 13).
std::unique_ptr<StrukturGraph> pathAndLine()
{
    numberFromOneAndTen();
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* previous = addPoint(*graph, 0, 0);
    for (int i = 1; i < 4; ++i) {
        StrukturPoint* next = addPoint(*graph, 10.0 * i, 0);
        addLine(*graph, previous, next);
        previous = next;
    }
    // C++ does not fix the order in which the two addPoint arguments are evaluated, so either end
    // may become node 5. The tests rely only on 5 and 6 both lying in this second component.
    addLine(*graph, addPoint(*graph, 0, 20), addPoint(*graph, 10, 20));
    return graph;
}

} // namespace

// Lets Qt Test store a Shape in a data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Shape)

class TestStrukturGraph : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void newGraph();
    void flagsAndEndNodes_data();
    void flagsAndEndNodes();
    void findPath_data();
    void findPath();
    void findPathInASquareTakesTheLowerConnection();
    void findPathRejectsWhatIsNotInTheGraph();
    void rendersNodesThenConnections();
};

void TestStrukturGraph::init()
{
    StrukturGraph::resetDrawingCountersForTest();
}

void TestStrukturGraph::newGraph()
{
    // Both flags start as false and change only through a calculation: the "no nodes" row below
    // expects true for both after calculateSimple().
    const StrukturGraph graph;
    QVERIFY(!graph.isSimple());
    QVERIFY(!graph.isClosed());
    QVERIFY(graph.visible);
    QCOMPARE(graph.zLevel, 5);
    QVERIFY(graph.getEndNodes().empty());
}

void TestStrukturGraph::flagsAndEndNodes_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<bool>("simple");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<Numbers>("ends");
    QTest::newRow("single line") << SingleLine << true << false << Numbers{1, 2};
    QTest::newRow("triangle with an arc") << Triangle << true << true << Numbers{};
    // Nodes 1, 3 and 4 each have a single connection, yet no ends are expected, because end nodes
    // are reported for a simple graph only.
    QTest::newRow("T of three lines") << Tee << false << false << Numbers{};
    // A node without connections is no end node either; an end has exactly one connection.
    QTest::newRow("one isolated node") << IsolatedNode << true << false << Numbers{};
    QTest::newRow("no nodes") << Empty << true << true << Numbers{};
}

void TestStrukturGraph::flagsAndEndNodes()
{
    QFETCH(Shape, shape);
    QFETCH(bool, simple);
    QFETCH(bool, closed);
    QFETCH(Numbers, ends);
    numberFromOneAndTen();
    StrukturGraph graph;
    build(graph, shape);
    graph.calculateSimple();
    QCOMPARE(graph.isSimple(), simple);
    QCOMPARE(graph.isClosed(), closed);
    QCOMPARE(numbersOf(graph.getEndNodes()), ends);
}

void TestStrukturGraph::findPath_data()
{
    QTest::addColumn<int>("startKind");
    QTest::addColumn<uint32_t>("startNr");
    QTest::addColumn<int>("endKind");
    QTest::addColumn<uint32_t>("endNr");
    QTest::addColumn<Numbers>("path");
    const int node = Struktur::KindNode;
    const int connection = Struktur::KindConnection;
    // The u suffix matters: Qt Test checks each value against its column's type, and a plain 4
    // would be an int rather than a uint32_t.
    QTest::newRow("node 1 to node 4") << node << 1u << node << 4u << Numbers{1, 2, 3, 4};
    QTest::newRow("node 4 to node 1") << node << 4u << node << 1u << Numbers{4, 3, 2, 1};
    // A path from a connection starts at whichever of its nodes is nearer the target, so node 1 is
    // left out here.
    QTest::newRow("connection 1-2 to node 4") << connection << 10u << node << 4u << Numbers{2, 3, 4};
    QTest::newRow("node 2 to connection 2-3: they share node 2") << node << 2u << connection << 11u << Numbers{2};
    QTest::newRow("connection 1-2 to connection 3-4") << connection << 10u << connection << 12u << Numbers{2, 3};
    QTest::newRow("neighbouring connections") << connection << 10u << connection << 11u << Numbers{2};
    // An empty path stands for "already there" as well as for "not reachable", as in the next two
    // rows.
    QTest::newRow("node to itself") << node << 3u << node << 3u << Numbers{};
    QTest::newRow("across components") << node << 1u << node << 6u << Numbers{};
    QTest::newRow("connection across components") << connection << 13u << node << 2u << Numbers{};
}

void TestStrukturGraph::findPath()
{
    QFETCH(int, startKind);
    QFETCH(uint32_t, startNr);
    QFETCH(int, endKind);
    QFETCH(uint32_t, endNr);
    QFETCH(Numbers, path);
    const std::unique_ptr<StrukturGraph> graph = pathAndLine();
    const auto element = [&graph](int kind, uint32_t nr) -> Struktur* {
        if (kind == Struktur::KindNode)
            return StrukturNode::of(graph->getNodes().at(nr).get());
        return StrukturConnection::of(graph->getConnections().at(nr).get());
    };
    const std::vector<Node*> found = graph->findPath(element(startKind, startNr), element(endKind, endNr));
    QCOMPARE(numbersOf(found), path);
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge value for an empty
    // path.
    for (size_t i = 0; i + 1 < found.size(); ++i) {
        const bool joined = std::any_of(found[i]->connections.begin(), found[i]->connections.end(),
                                        [&](const auto& entry) { return entry.second->otherEnd(found[i]) == found[i + 1]; });
        QVERIFY(joined);
    }
}

// Both ways round the square are equally long, so this pins down the choice between equals: the
// same inner node 2 in both directions.
void TestStrukturGraph::findPathInASquareTakesTheLowerConnection()
{
    numberFromOneAndTen();
    StrukturGraph graph;
    StrukturPoint* p1 = addPoint(graph, 0, 0);
    StrukturPoint* p2 = addPoint(graph, 10, 0);
    StrukturPoint* p3 = addPoint(graph, 10, 10);
    StrukturPoint* p4 = addPoint(graph, 0, 10);
    addLine(graph, p1, p2); // 10
    addLine(graph, p2, p3); // 11
    addLine(graph, p3, p4); // 12
    addLine(graph, p4, p1); // 13
    // Two paths of two connections; node 2 is queued before node 4 (connection 10 before 13).
    QCOMPARE(numbersOf(graph.findPath(p1, p3)), (Numbers{1, 2, 3}));
    // From node 3 the walk back steps over connection 10 to node 1's neighbour 2 as well.
    QCOMPARE(numbersOf(graph.findPath(p3, p1)), (Numbers{3, 2, 1}));
}

void TestStrukturGraph::findPathRejectsWhatIsNotInTheGraph()
{
    const std::unique_ptr<StrukturGraph> graph = pathAndLine();
    StrukturGraph other;
    // The counters run on from the first graph's six points, so this node gets number 7, which the
    // first graph does not hold.
    StrukturPoint* stranger = addPoint(other, 0, 0);
    Struktur* first = StrukturNode::of(graph->getNodes().at(1).get());
    QVERIFY(graph->findPath(first, stranger).empty());
    QVERIFY(graph->findPath(stranger, first).empty());
    QVERIFY(graph->findPath(nullptr, first).empty());
    QVERIFY(graph->findPath(first, nullptr).empty());
}

void TestStrukturGraph::rendersNodesThenConnections()
{
    StrukturGraph graph;
    StrukturPoint* a = addPoint(graph, 10, 20);
    StrukturPoint* b = addPoint(graph, 30, 20);
    StrukturLine* line = addLine(graph, a, b, Qt::red);
    // The elements' own flags play no part inside a graph.
    line->visible = false;
    a->visible = false;
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    graph.render(&painter);
    // Painting has to be finished before the pixels are read.
    painter.end();
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
    // The line is drawn over the node's dot, whose rim stays black.
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::red));
    // Three pixels off the centre is clear of the line at y = 20 and still on the dot.
    QCOMPARE(image.pixelColor(10, 17), QColor(Qt::black));
    QCOMPARE(image.pixelColor(30, 23), QColor(Qt::black));
    QCOMPARE(image.pixelColor(20, 30), QColor(Qt::white));
}

TEST_MAIN(TestStrukturGraph)
#include "tst_StrukturGraph.moc"
