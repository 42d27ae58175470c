// The CAD container: filing, merging and dropping graphs in the scene, resetting the drawing, the
// "CAD" element with its counters (continued past every number loaded) and the split of a graph
// into its connected pieces, which matches the plain one-piece-at-a-time loop on random drawings.
#include "PlainWalk.h"
#include "ViewFixture.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturNode.h"
#include "tests/sketchvane/model/DrawingFixture.h"

#include <QDomDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QtTest>
#include "tests/support/TestMain.h"

using namespace DrawingFixture;
using ViewFixture::Program;

namespace {

// What a graph holds, by number.
struct Content
{
    // Both lists follow the graph's own iteration order, and the comparison depends on position.
    // The expected lists in the tests are therefore written in ascending numbers.
    std::vector<uint32_t> nodes;
    std::vector<uint32_t> connections;
    bool operator==(const Content& other) const { return nodes == other.nodes && connections == other.connections; }
};

// Gathers the numbers under which nodes and connections are filed and checks their back pointers
// on the way. A wrong pointer adds an extra UINT32_MAX, so node 3 with a stale pointer yields {3,
// 4294967295}. That matches none of the literal lists in the tests, and a mistake in ownership
// fails the same comparison as a missing number.
Content contentOf(const StrukturGraph& graph)
{
    Content content;
    for (const auto& entry : graph.getNodes()) {
        content.nodes.push_back(entry.first);
        if (entry.second->graph != &graph)
            content.nodes.push_back(UINT32_MAX); // a node that points to another graph
    }
    for (const auto& entry : graph.getConnections()) {
        content.connections.push_back(entry.first);
        if (entry.second->graph != &graph)
            content.connections.push_back(UINT32_MAX);
    }
    return content;
}

// A graph of random lines between `nodes` points: some pieces, some lone points.
std::unique_ptr<StrukturGraph> randomGraph(QRandomGenerator& random, int nodes, int lines)
{
    auto graph = std::make_unique<StrukturGraph>();
    // Keeps the points by index, because the lines below pick their ends by position and not by
    // node number.
    std::vector<StrukturPoint*> points;
    for (int i = 0; i < nodes; ++i)
        points.push_back(addPoint(*graph, random.bounded(100), random.bounded(100)));
    for (int i = 0; i < lines; ++i) {
        // The offset for b runs from -3 to 3, and the bounds keep b inside the vector. With a = 0
        // and an offset of -2, b is clamped to 0 and equals a.
        const int a = random.bounded(nodes);
        // Mostly near neighbours by number, so that pieces are small and many.
        const int b = qBound(0, a + random.bounded(7) - 3, nodes - 1);
        // Equal ends are skipped, so the graph can hold fewer lines than asked for. The same pair
        // can come up twice, as nothing here filters repeats.
        if (a != b)
            addLine(*graph, points[size_t(a)], points[size_t(b)]);
    }
    return graph;
}

// Gives getXML a root to write into and returns the whole document. Callers find the "CAD" element
// as a child of that root. QDomDocument shares its tree between copies, so returning it by value
// keeps the elements alive.
QDomDocument savedDocument(CADMode* cad)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("VantrellDrawFile"));
    document.appendChild(root);
    cad->getXML(root, document);
    return document;
}

} // namespace

class TestCADMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row. The number counters
    // are static, so without a fresh start the literal numbers expected below would depend on
    // which tests ran earlier.
    void init() { ViewFixture::freshStart(); }
    void mergeWithinOneGraphRemovesNone();
    void mergeOfTwoGraphsDropsTheEmptiedOne();
    void removeEmptyGraphs();
    void graphFiledUnderHeldNumberReplacesIt();
    void resetEmptiesDrawingAndZeroesNumbering();
    void savesGraphsInOrderThenImporter();
    void loadsGraphsAndCounters();
    void countersContinuePastLoadedNumbers_data();
    void countersContinuePastLoadedNumbers();
    void splitOfThreeLines();
    void splitMatchesPlainLoop_data();
    void splitMatchesPlainLoop();
    void splitOfEmptyGraphDropsIt();
};

// Both ends of the new line already lie in one graph, so there is no second graph to empty and the
// only one must survive.
void TestCADMode::mergeWithinOneGraphRemovesNone()
{
    Program program;
    CADMode* cad = program.cad();
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* a = addPoint(*graph, 0, 0);
    StrukturPoint* b = addPoint(*graph, 10, 0);
    StrukturGraph* held = graph.get();
    // Ownership passes to the container, whose map holds graphs in smart pointers. The raw pointer
    // stays behind only for the checks.
    cad->addGraph(graph.release());
    // The line is created on its own and belongs to no graph yet. The connection count of 1 below
    // shows that mergeGraphs files it as well.
    auto closing = std::make_shared<StrukturLine>(a, b, Qt::black);
    cad->mergeGraphs(closing);
    QCOMPARE(cad->getGraphs().size(), size_t(1));
    QCOMPARE(held->getConnections().size(), size_t(1));
    QVERIFY(program.scene()->contains(held));
}

void TestCADMode::mergeOfTwoGraphsDropsTheEmptiedOne()
{
    Program program;
    CADMode* cad = program.cad();
    auto first = std::make_unique<StrukturGraph>();
    auto second = std::make_unique<StrukturGraph>();
    StrukturPoint* a = addPoint(*first, 0, 0);
    StrukturPoint* b = addPoint(*second, 10, 0);
    addLine(*second, b, addPoint(*second, 20, 0));
    StrukturGraph* kept = first.get();
    // A QPointer turns null when its object is destroyed, so the test can see the deletion without
    // touching a dangling pointer.
    QPointer<StrukturGraph> emptied = second.get();
    cad->addGraph(first.release());
    cad->addGraph(second.release());
    cad->mergeGraphs(std::make_shared<StrukturLine>(a, b, Qt::black));
    QVERIFY(emptied.isNull());
    QCOMPARE(cad->getGraphs().size(), size_t(1));
    // The graph of the line's first node is kept, even though it holds one node and the other
    // graph holds two.
    QCOMPARE(cad->getGraphs().begin()->second.get(), kept);
    // Points a, b and the third one are numbered 0, 1 and 2 in order of creation. The line inside
    // the second graph is 0 and the merging line is 1. All of them must now point back to the kept
    // graph.
    QCOMPARE(contentOf(*kept), (Content{{0, 1, 2}, {0, 1}}));
}

void TestCADMode::removeEmptyGraphs()
{
    Program program;
    CADMode* cad = program.cad();
    // Two graphs with one lone point apiece: a graph without connections still counts as full, so
    // the first clean-up must leave both.
    for (int i = 0; i < 2; ++i) {
        auto full = std::make_unique<StrukturGraph>();
        addPoint(*full, i, i);
        cad->addGraph(full.release());
    }
    cad->removeEmptyGraphs();
    QCOMPARE(cad->getGraphs().size(), size_t(2));
    QPointer<StrukturGraph> empty1 = new StrukturGraph;
    QPointer<StrukturGraph> empty2 = new StrukturGraph;
    cad->addGraph(empty1);
    cad->addGraph(empty2);
    // Filing accepts graphs without nodes, and they stay until the clean-up is called. The count
    // of 4 proves they were there to remove.
    QCOMPARE(cad->getGraphs().size(), size_t(4));
    cad->removeEmptyGraphs();
    QVERIFY(empty1.isNull() && empty2.isNull());
    QCOMPARE(cad->getGraphs().size(), size_t(2));
}

void TestCADMode::graphFiledUnderHeldNumberReplacesIt()
{
    Program program;
    CADMode* cad = program.cad();
    auto original = std::make_unique<StrukturGraph>(7);
    addPoint(*original, 1, 1);
    // Watches the first graph, which the container must destroy when another graph arrives under
    // number 7.
    QPointer<StrukturGraph> replaced = original.get();
    cad->addGraph(original.release());
    auto repeated = std::make_unique<StrukturGraph>(7);
    addPoint(*repeated, 2, 2);
    StrukturGraph* kept = repeated.get();
    cad->addGraph(repeated.release());
    // The same graph again changes nothing.
    cad->addGraph(kept);
    QVERIFY(replaced.isNull());
    QCOMPARE(cad->getGraphs().size(), size_t(1));
    // Filing the held graph a second time must not take the replacing path, which would destroy
    // the very object being filed.
    QCOMPARE(cad->getGraphs().at(7).get(), kept);
    QVERIFY(program.scene()->contains(kept));
    // Painting makes the scene go through its items, so an entry left over from the destroyed
    // graph would be used here.
    program.paint();
}

void TestCADMode::resetEmptiesDrawingAndZeroesNumbering()
{
    Program program;
    CADMode* cad = program.cad();
    auto graph = std::make_unique<StrukturGraph>();
    addPoint(*graph, 0, 0);
    QPointer<StrukturGraph> gone = graph.get();
    cad->addGraph(graph.release());
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<Importer><Image name=\"a.png\"/></Importer>")));
    QDomElement importer = document.documentElement();
    // Gives the importer an image, so that the empty "Importer" element checked at the end is a
    // result of the reset.
    cad->getImportDialog()->loadFromXML(importer);
    // Offsets and counters are moved away from 0 first. Otherwise the zeros read after the reset
    // would prove nothing.
    StrukturNode::setNrOffset(3);
    StrukturConnection::setNrOffset(4);
    StrukturConnection::setMaxConnectionNr(40);
    StrukturGraph::setNrOffset(5);
    StrukturGraph::setMaxGraphNr(50);
    QSignalSpy reset(cad, &CADMode::resetSignal);
    cad->reset();
    QCOMPARE(reset.count(), 1);
    QVERIFY(gone.isNull());
    QVERIFY(cad->getGraphs().empty());
    // The counters are read before any probe is built, because constructing a graph or a node
    // takes a number and moves them on.
    QCOMPARE(StrukturNode::getMaxNodeNr(), 0u);
    QCOMPARE(StrukturConnection::getMaxConnectionNr(), 0u);
    QCOMPARE(StrukturGraph::getMaxGraphNr(), 0u);
    // Offsets are 0 too: the next elements are numbered 0.
    QCOMPARE(StrukturGraph().nr, 0u);
    // The temporary graph above has already used number 0, so this one only serves as a holder for
    // the node and line probes.
    StrukturGraph probe;
    QCOMPARE(addPoint(probe, 0, 0)->nr, 0u);
    // The two end points take further node numbers; only the number of the line is checked. Lines
    // count separately from nodes, so it is 0 again.
    QCOMPARE(addLine(probe, addPoint(probe, 1, 1), addPoint(probe, 2, 2))->nr, 0u);
    const QDomElement saved = savedDocument(cad).documentElement().firstChildElement(QStringLiteral("CAD"));
    // With "Importer" as the first child, no graph element was written before it. The element
    // itself is written even when it has no pictures.
    QCOMPARE(saved.firstChildElement().tagName(), QStringLiteral("Importer"));
    QVERIFY(!saved.firstChildElement().hasChildNodes());
}

void TestCADMode::savesGraphsInOrderThenImporter()
{
    Program program;
    CADMode* cad = program.cad();
    // Filed as 5 and then 2, so the saved order 2, 5 cannot come from the order of filing.
    for (uint32_t nr : {5u, 2u}) {
        auto graph = std::make_unique<StrukturGraph>(nr);
        addLine(*graph, addPoint(*graph, nr, 0), addPoint(*graph, nr, 10));
        cad->addGraph(graph.release());
    }
    StrukturGraph::setMaxGraphNr(6);
    const QDomElement saved = savedDocument(cad).documentElement().firstChildElement(QStringLiteral("CAD"));
    // The counters hold the next free number, not the highest used one: two graphs with two nodes
    // each use 0 to 3, so 4 is saved. Their two lines use 0 and 1, which gives 2.
    QCOMPARE(saved.attribute(QStringLiteral("max_node_nr")), QStringLiteral("4"));
    QCOMPARE(saved.attribute(QStringLiteral("max_connection_nr")), QStringLiteral("2"));
    QCOMPARE(saved.attribute(QStringLiteral("max_graph_nr")), QStringLiteral("6"));
    QStringList children;
    // "Importer" has no number, and a missing attribute reads as an empty string, hence the
    // trailing space in the expected text.
    for (QDomElement child = saved.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName() + QLatin1Char(' ') + child.attribute(QStringLiteral("nr"));
    QCOMPARE(children, (QStringList{"StrukturGraph 2", "StrukturGraph 5", "Importer "}));
}

void TestCADMode::loadsGraphsAndCounters()
{
    // Declared outside the block so that the saved text outlives the first program, which is gone
    // before the second one starts.
    QDomDocument document;
    {
        Program program;
        CADMode* cad = program.cad();
        for (uint32_t nr : {2u, 5u}) {
            auto graph = std::make_unique<StrukturGraph>(nr);
            addLine(*graph, addPoint(*graph, nr, 0), addPoint(*graph, nr, 10));
            cad->addGraph(graph.release());
        }
        QDomDocument importer;
        QVERIFY(importer.setContent(QStringLiteral("<Importer><Image name=\"b.png\" z_lvl=\"2\"><![CDATA[iVBORw0K]]></Image></Importer>")));
        QDomElement element = importer.documentElement();
        cad->getImportDialog()->loadFromXML(element);
        // The loaded graphs alone would bring the counters to 6, 4 and 2 for graphs, nodes and
        // lines. The values 9, 20 and 30 lie above those, so finding them after loading shows that
        // they were read from the attributes.
        StrukturGraph::setMaxGraphNr(9);
        StrukturNode::setMaxNodeNr(20);
        StrukturConnection::setMaxConnectionNr(30);
        document = savedDocument(cad);
    }
    // Clears the numbering of the first program, so that nothing seen below can be left over from
    // it.
    ViewFixture::freshStart();
    Program program;
    CADMode* cad = program.cad();
    QDomElement root = document.documentElement();
    QVERIFY(cad->loadFromXML(root));
    QCOMPARE(cad->getGraphs().size(), size_t(2));
    QCOMPARE(contentOf(*cad->getGraphs().at(2)), (Content{{0, 1}, {0}}));
    QCOMPARE(contentOf(*cad->getGraphs().at(5)), (Content{{2, 3}, {1}}));
    QVERIFY(program.scene()->contains(cad->getGraphs().at(5).get()));
    QCOMPARE(StrukturNode::getMaxNodeNr(), 20u);
    QCOMPARE(StrukturConnection::getMaxConnectionNr(), 30u);
    // A new graph takes its number from the counter, so 9 here means that the graph counter was
    // loaded too.
    QCOMPARE(StrukturGraph().nr, 9u);
    // The pictures' element goes back out as it came in.
    const QDomElement again = savedDocument(cad).documentElement().firstChildElement(QStringLiteral("CAD"));
    const QDomElement image = again.lastChildElement(QStringLiteral("Importer")).firstChildElement(QStringLiteral("Image"));
    QCOMPARE(image.attribute(QStringLiteral("name")), QStringLiteral("b.png"));
    QCOMPARE(image.firstChild().toCDATASection().data(), QStringLiteral("iVBORw0K"));

    QDomDocument without;
    QVERIFY(without.setContent(QStringLiteral("<VantrellDrawFile><VIEW/></VantrellDrawFile>")));
    QDomElement withoutRoot = without.documentElement();
    // A document without a "CAD" element is refused with false, and the graphs already in the
    // drawing stay as they are.
    QVERIFY(!cad->loadFromXML(withoutRoot));
    QCOMPARE(cad->getGraphs().size(), size_t(2));
}

void TestCADMode::countersContinuePastLoadedNumbers_data()
{
    QTest::addColumn<QString>("cad");
    QTest::addColumn<uint>("nodeCounter");
    QTest::addColumn<uint>("connectionCounter");
    QTest::addColumn<uint>("graphCounter");

    const QString graph7 = QStringLiteral(
        "<StrukturGraph nr=\"7\"><StrukturConnections>"
        "<StrukturLine nr=\"9\" x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" node1_nr=\"11\" node2_nr=\"12\"/>"
        "</StrukturConnections><StrukturNodes>"
        "<StrukturPoint nr=\"11\" x=\"0\" y=\"0\"/><StrukturPoint nr=\"12\" x=\"10\" y=\"0\"/>"
        "</StrukturNodes></StrukturGraph>");
    // Saved counters that would hand out used numbers are raised to one past the highest: 12, 9
    // and 7 give 13, 10 and 8.
    QTest::newRow("counters behind the numbers")
        << QStringLiteral("<CAD max_node_nr=\"1\" max_connection_nr=\"0\" max_graph_nr=\"2\">%1</CAD>").arg(graph7)
        << 13u << 10u << 8u;
    // Missing attributes must lead to the same counters as ones that are too low.
    QTest::newRow("counters missing") << QStringLiteral("<CAD>%1</CAD>").arg(graph7) << 13u << 10u << 8u;
    QTest::newRow("counters ahead are kept")
        << QStringLiteral("<CAD max_node_nr=\"40\" max_connection_nr=\"50\" max_graph_nr=\"60\">%1</CAD>").arg(graph7)
        << 40u << 50u << 60u;
    // Text that is not a number and a missing attribute both count as 0. With no graphs to raise
    // them, they stay there.
    QTest::newRow("no graphs") << QStringLiteral("<CAD max_node_nr=\"4\" max_connection_nr=\"x\"/>") << 4u << 0u << 0u;
}

void TestCADMode::countersContinuePastLoadedNumbers()
{
    QFETCH(QString, cad);
    QFETCH(uint, nodeCounter);
    QFETCH(uint, connectionCounter);
    QFETCH(uint, graphCounter);
    Program program;
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<VantrellDrawFile>%1</VantrellDrawFile>").arg(cad)));
    QDomElement root = document.documentElement();
    QVERIFY(program.cad()->loadFromXML(root));
    QCOMPARE(StrukturNode::getMaxNodeNr(), nodeCounter);
    QCOMPARE(StrukturConnection::getMaxConnectionNr(), connectionCounter);
    QCOMPARE(StrukturGraph::getMaxGraphNr(), graphCounter);
    // The row without graphs ends here, because the lookup of graph 7 below would throw.
    if (program.cad()->getGraphs().empty())
        return;
    // A line of the loaded file splits: the new point and halves take free numbers.
    StrukturGraph& graph = *program.cad()->getGraphs().at(7);
    // The line runs from (0,0) to (10,0), so the cut at (5,0) falls in its middle.
    QVERIFY(graph.splitConnectionAt(graph.getConnections().at(9), QPointF(5, 0)));
    // Nodes are filed by number, so a new point that reused 11 or 12 would leave fewer than three
    // entries. The count of two connections below guards the halves in the same way.
    QCOMPARE(graph.getNodes().size(), size_t(3));
    QCOMPARE(graph.getConnections().size(), size_t(2));
}

void TestCADMode::splitOfThreeLines()
{
    Program program;
    CADMode* cad = program.cad();
    // Numbering starts at 1 so that the lines get nodes 1 to 6 and connections 1 to 3, as named
    // below.
    StrukturNode::setMaxNodeNr(1);
    StrukturConnection::setMaxConnectionNr(1);
    auto graph = std::make_unique<StrukturGraph>();
    // A (nodes 1, 2), B (3, 4), C (5, 6).
    for (int line = 0; line < 3; ++line) {
        StrukturPoint* from = addPoint(*graph, line * 10, 0);
        addLine(*graph, from, addPoint(*graph, line * 10, 10));
    }
    StrukturGraph* split = graph.get();
    QCOMPARE(split->nr, 0u);
    cad->addGraph(graph.release());
    split->splitUnconnectedGraphsAndAddToCAD(cad);

    // Node 1 reaches 2 of 6 nodes: A moves to graph 1. Node 3 then reaches 2 of 4: at the tie
    // the unreached C moves to graph 2; B stays.
    QCOMPARE(cad->getGraphs().size(), size_t(3));
    QCOMPARE(contentOf(*cad->getGraphs().at(0)), (Content{{3, 4}, {2}}));
    QCOMPARE(contentOf(*cad->getGraphs().at(1)), (Content{{1, 2}, {1}}));
    QCOMPARE(contentOf(*cad->getGraphs().at(2)), (Content{{5, 6}, {3}}));
    // The original object remains in the container under its number 0, although the piece that
    // contained its first node has moved out.
    QCOMPARE(cad->getGraphs().at(0).get(), split);
    for (const auto& entry : cad->getGraphs())
        QVERIFY(program.scene()->contains(entry.second.get()));
}

// A graph of n nodes and m lines has at least n - m pieces, so "few lines" gives 40 or more and
// "large" 1200 or more. "joined" has more lines than nodes and covers large pieces.
void TestCADMode::splitMatchesPlainLoop_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("lines");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("one piece") << 2 << 1 << 1u;
    QTest::newRow("lone points") << 30 << 0 << 2u;
    QTest::newRow("few lines") << 60 << 20 << 3u;
    QTest::newRow("half joined") << 200 << 100 << 4u;
    QTest::newRow("mostly joined") << 200 << 180 << 5u;
    QTest::newRow("joined") << 300 << 600 << 6u;
    QTest::newRow("large") << 3000 << 1800 << 7u;
}

// Builds one graph twice from the same seed, splits one copy with the graph's own method and the
// other with PlainWalk, and compares what stays, what leaves and how it is numbered.
void TestCADMode::splitMatchesPlainLoop()
{
    QFETCH(int, nodes);
    QFETCH(int, lines);
    QFETCH(quint32, seed);
    // The same graph twice, numbered alike.
    QRandomGenerator fastRandom(seed);
    std::unique_ptr<StrukturGraph> fast = randomGraph(fastRandom, nodes, lines);
    const std::vector<std::unique_ptr<StrukturGraph>> pieces = fast->splitIntoConnectedGraphs();
    // The counter has to be read before the reset on the next line, which lets the second copy
    // start from the same numbers.
    const uint32_t fastCounter = StrukturGraph::getMaxGraphNr();
    StrukturGraph::resetDrawingCountersForTest();
    QRandomGenerator plainRandom(seed);
    std::unique_ptr<StrukturGraph> plain = randomGraph(plainRandom, nodes, lines);
    const std::vector<std::unique_ptr<StrukturGraph>> plainPieces = PlainWalk::split(*plain);

    QCOMPARE(StrukturGraph::getMaxGraphNr(), fastCounter);
    QCOMPARE(fast->nr, plain->nr);
    QVERIFY(contentOf(*fast) == contentOf(*plain));
    QCOMPARE(pieces.size(), plainPieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Pieces are compared by position, so the order in which they leave the graph must agree
        // as well as their content.
        QCOMPARE(pieces[i]->nr, plainPieces[i]->nr);
        QVERIFY(contentOf(*pieces[i]) == contentOf(*plainPieces[i]));
    }
}

void TestCADMode::splitOfEmptyGraphDropsIt()
{
    Program program;
    CADMode* cad = program.cad();
    QPointer<StrukturGraph> empty = new StrukturGraph;
    cad->addGraph(empty);
    // The graph is destroyed in the course of its own member call, so a caller must not use the
    // pointer afterwards. Here the QPointer reports it as null.
    empty->splitUnconnectedGraphsAndAddToCAD(cad);
    QVERIFY(empty.isNull());
    QVERIFY(cad->getGraphs().empty());
}

// The test class is declared in this source file, so its moc output has to be included after it.
TEST_MAIN(TestCADMode)
#include "tst_CADMode.moc"
