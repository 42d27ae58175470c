// The selector: the picking rules (one running best, later wins ties, a node wins only if it
// once was the best, nodes and connections strictly within the radius, the grid up to it) and
// the rectangle pick's order; and, on random drawings full of ties and while the drawing
// changes, the same answers as the plain walk over every element.
#include "PlainWalk.h"
#include "sketchvane/editor/Grid.h"
#include "sketchvane/editor/Selector.h"
#include "tests/sketchvane/model/DrawingFixture.h"

#include <QRandomGenerator>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <cfloat>

using namespace DrawingFixture;

namespace {

// Graphs of named elements.
struct Drawing
{
    StrukturGraph& newGraph()
    {
        // The reference is taken before the pointer moves into the map. The graph itself stays
        // where it is on the heap, so the reference holds as long as the map keeps the graph.
        auto graph = std::make_unique<StrukturGraph>();
        StrukturGraph& made = *graph;
        // The number can still be read in this statement: std::move is only a cast, and the
        // pointer is emptied when the assignment runs, after the key was worked out.
        graphs[graph->nr] = std::move(graph);
        return made;
    }
    void point(StrukturGraph& graph, const QString& name, double x, double y)
    {
        named[name] = addPoint(graph, x, y);
    }
    // A line with its two end nodes.
    void line(StrukturGraph& graph, const QString& name, QPointF from, QPointF to)
    {
        // C++ does not fix which of the two end nodes is added first, so no test may rely on their
        // order. They get no name of their own; only the line does.
        named[name] = addLine(graph, addPoint(graph, from.x(), from.y()), addPoint(graph, to.x(), to.y()));
    }
    QString nameOf(const std::shared_ptr<DistanceObject>& picked, const std::shared_ptr<Grid>& grid) const
    {
        if (!picked)
            return QStringLiteral("none");
        // The grid is converted to the base type first, so that two pointers of the same type are
        // compared.
        if (picked.get() == static_cast<DistanceObject*>(grid.get()))
            return QStringLiteral("grid");
        // Looks the name up by value, which walks the whole hash; that is fine for a handful of
        // elements. The end nodes of lines come out as "unnamed", so picking one by mistake fails
        // the comparison.
        return named.key(picked.get(), QStringLiteral("unnamed"));
    }

    StrukturGraphMap graphs;
    // Plain pointers, for comparing only: the elements belong to their graphs, and an entry
    // dangles once its element is gone.
    QHash<QString, DistanceObject*> named;
};

// The drawings of the picking examples, by name.
void build(Drawing& d, const QString& name)
{
    // The numbers in the names are distances from (0,0), where most examples pick: A at (5,0) is 5
    // away, and the line along y = 2 is 2 away. A name not listed here leaves the drawing empty.
    if (name == QLatin1String("node 5, line 2")) {
        StrukturGraph& g = d.newGraph();
        d.point(g, QStringLiteral("A"), 5, 0);
        d.line(g, QStringLiteral("L"), QPointF(-20, 2), QPointF(20, 2));
    } else if (name == QLatin1String("line 2, next graph node 5")) {
        // The same two elements as above, but in two graphs and with the line first, so that the
        // walk meets them in the other order.
        d.line(d.newGraph(), QStringLiteral("L"), QPointF(-20, 2), QPointF(20, 2));
        d.point(d.newGraph(), QStringLiteral("A"), 5, 0);
    } else if (name == QLatin1String("node 8")) {
        d.point(d.newGraph(), QStringLiteral("A"), 8, 0);
    } else if (name == QLatin1String("node 8, line 3")) {
        StrukturGraph& g = d.newGraph();
        d.point(g, QStringLiteral("A"), 8, 0);
        d.line(g, QStringLiteral("L"), QPointF(-20, 3), QPointF(20, 3));
    } else if (name == QLatin1String("nodes 5 and 5")) {
        StrukturGraph& g = d.newGraph();
        d.point(g, QStringLiteral("A"), 5, 0);
        d.point(g, QStringLiteral("B"), -5, 0);
    } else if (name == QLatin1String("node 0.25")) {
        // Picked from (0.25,0) with radius 0.25. A quarter is exact in binary, so the node lies at
        // exactly the radius with no rounding to blur the case.
        d.point(d.newGraph(), QStringLiteral("A"), 0.25, 0.25);
    }
}

// A drawing of lines, arcs and lone points on an integer lattice, so that distances tie often.
void randomDrawing(StrukturGraphMap& graphs, QRandomGenerator& random, int graphCount)
{
    // Whole numbers from 0 to 39. Points may fall on each other, within a graph or across graphs.
    const auto lattice = [&random] { return double(random.bounded(40)); };
    for (int g = 0; g < graphCount; ++g) {
        auto graph = std::make_unique<StrukturGraph>();
        // One to six points. A graph with a single point gets no connection, as the loop below
        // starts at the second.
        const int points = 1 + random.bounded(6);
        std::vector<StrukturPoint*> nodes;
        for (int i = 0; i < points; ++i)
            nodes.push_back(addPoint(*graph, lattice(), lattice()));
        // Joins each point to the one before it, so n points give a chain of n - 1 connections.
        // About one in four is an arc.
        for (size_t i = 1; i < nodes.size(); ++i) {
            if (random.bounded(4) == 0) {
                // Halfway between the first end and a random lattice point, so the centre has half
                // steps and need not be equally far from both ends.
                const QPointF center = (nodes[i - 1]->position() + QPointF(lattice(), lattice())) / 2;
                addArc(*graph, nodes[i - 1], nodes[i], center, random.bounded(2) ? 90.0 : -180.0);
            } else {
                addLine(*graph, nodes[i - 1], nodes[i]);
            }
        }
        graphs[graph->nr] = std::move(graph);
    }
}

} // namespace

class TestSelector : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void pickExamples_data();
    void pickExamples();
    void pickInRectListsNodesBeforeConnectionsPerGraph();
    void picksShareOwnershipWithTheGraph();
    void sameAsFullWalkOnRandomDrawings_data();
    void sameAsFullWalkOnRandomDrawings();
    void sameAsFullWalkWhileDrawingChanges_data();
    void sameAsFullWalkWhileDrawingChanges();
    void unusualGeometryAsFullWalk();
};

// QTest calls this before every test and every data row. The counters outlive a single test, so
// without the reset the graph numbers, which are the keys of the map, would depend on what ran
// earlier.
void TestSelector::init()
{
    Graph::resetGenericCountersForTest();
    StrukturGraph::resetDrawingCountersForTest();
}

void TestSelector::pickExamples_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("radius");
    // Bits that add up: 1 for the grid, 2 for nodes, 4 for connections. So 6 leaves only the grid
    // out, and 7 takes everything.
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("picked");

    // A at 5 is within 8 and becomes the best; the line at 2 then takes the lead, yet the node
    // wins because it once held it.
    QTest::newRow("a node once the best beats a closer line found later")
        << "node 5, line 2" << QPointF(0, 0) << 8.0 << 6 << "A";
    // The line at 2 comes first here. A at 5 never beats it, so being a node does not help.
    QTest::newRow("a node never the best loses to a line of an earlier graph")
        << "line 2, next graph node 5" << QPointF(0, 0) << 8.0 << 6 << "L";
    // Nodes must be strictly nearer than the radius, and 8 is not less than 8.
    QTest::newRow("a node at exactly the radius is not picked") << "node 8" << QPointF(0, 0) << 8.0 << 6 << "none";
    QTest::newRow("a grid dot at exactly the radius is picked")
        << "node 0.25" << QPointF(0.25, 0) << 0.25 << 7 << "grid";
    // A at 8 fails the strict test and never was the best, so it has no claim over the line at 3.
    QTest::newRow("a closer line after a node at the radius")
        << "node 8, line 3" << QPointF(0, 0) << 8.0 << 6 << "L";
    // Both are 5 away. B was added after A and takes over on the tie.
    QTest::newRow("of two nodes at one distance the later") << "nodes 5 and 5" << QPointF(0, 0) << 8.0 << 6 << "B";
    QTest::newRow("far from the drawing, no grid flag")
        << "node 5, line 2" << QPointF(1000, 1000) << 8.0 << 6 << "none";
    QTest::newRow("far from the drawing, with the grid")
        << "node 5, line 2" << QPointF(1000, 1000) << 8.0 << 7 << "grid";
    // The first row's drawing and point, but without the node bit: A is not looked at, and the
    // line wins.
    QTest::newRow("connections only") << "node 5, line 2" << QPointF(0, 0) << 8.0 << 4 << "L";
}

void TestSelector::pickExamples()
{
    QFETCH(QString, drawing);
    QFETCH(QPointF, point);
    QFETCH(double, radius);
    QFETCH(int, flags);
    QFETCH(QString, picked);
    Drawing d;
    build(d, drawing);
    auto grid = std::make_shared<Grid>();
    Selector selector;
    selector.setGrid(grid);
    selector.setGraphs(&d.graphs);
    QCOMPARE(d.nameOf(selector.pick(point, radius, flags), grid), picked);
    // The plain walk must give the expected name too. The random tests below use it as their
    // measure, so its own rules are pinned down here.
    QCOMPARE(d.nameOf(PlainWalk::pick(d.graphs, grid.get(), point, radius, flags), grid), picked);
}

void TestSelector::pickInRectListsNodesBeforeConnectionsPerGraph()
{
    Drawing d;
    StrukturGraph& first = d.newGraph();
    d.line(first, QStringLiteral("L1"), QPointF(0, 0), QPointF(10, 0));
    d.point(first, QStringLiteral("P1"), 5, 5);
    d.point(first, QStringLiteral("outside"), 50, 50);
    StrukturGraph& second = d.newGraph();
    // One end, (-10,10), lies outside the rectangle used below and the other inside. The line is
    // still expected in the result, but only its inner end node is.
    d.line(second, QStringLiteral("L2"), QPointF(-10, 10), QPointF(2, 2));
    Selector selector;
    selector.setGraphs(&d.graphs);
    // Rectangle from (11, 11) back to (-1, -1): width and height negative, edges included.
    const QRectF rect(QPointF(11, 11), QSizeF(-12, -12));
    QStringList names;
    for (const auto& picked : selector.pickInRect(rect, 7))
        names << d.named.key(picked.get(), QStringLiteral("end node"));
    // L1 was added before P1 but comes after it: within a graph all nodes go first, then the
    // connections, and only then does the next graph follow.
    QCOMPARE(names, (QStringList{"end node", "end node", "P1", "L1", "end node", "L2"}));
    // Connections only: L1 and L2.
    QCOMPARE(selector.pickInRect(rect, 4).size(), size_t(2));
    StrukturGraphMap none;
    selector.setGraphs(&none);
    QVERIFY(selector.pickInRect(rect, 6).empty());
}

void TestSelector::picksShareOwnershipWithTheGraph()
{
    Drawing d;
    StrukturGraph& graph = d.newGraph();
    d.point(graph, QStringLiteral("A"), 1, 1);
    Selector selector;
    selector.setGraphs(&d.graphs);
    std::shared_ptr<DistanceObject> picked = selector.pick(QPointF(0, 0), 8, 6);
    QCOMPARE(picked.get(), d.named.value(QStringLiteral("A")));
    // Takes the node out of its graph, and the next line destroys the graph as well. From here on
    // the name table's pointer no longer owns or proves anything; only the pick keeps the node
    // alive.
    graph.removeNode(graph.getNodes().begin()->first);
    d.graphs.clear();
    // Still alive through the pick.
    QCOMPARE(picked->snapPoint, QPointF(1, 1));
    // The selector still points at the map, now empty. It must notice that and not answer from
    // what it found earlier.
    QVERIFY(!selector.pick(QPointF(0, 0), 8, 6));
}

void TestSelector::sameAsFullWalkOnRandomDrawings_data()
{
    QTest::addColumn<int>("graphCount");
    QTest::addColumn<quint32>("seed");
    // Indexes made on the pool before the first pick, as after a drawing is filed.
    QTest::addColumn<bool>("prepared");
    QTest::newRow("a few graphs") << 5 << 1u << false;
    QTest::newRow("hundreds of graphs") << 300 << 2u << false;
    // The same seed and count as the row above, so the same drawing and the same picks; only the
    // moment the indexes are made differs.
    QTest::newRow("hundreds of graphs, indexes made before") << 300 << 2u << true;
}

void TestSelector::sameAsFullWalkOnRandomDrawings()
{
    QFETCH(int, graphCount);
    QFETCH(quint32, seed);
    QFETCH(bool, prepared);
    QRandomGenerator random(seed);
    StrukturGraphMap graphs;
    randomDrawing(graphs, random, graphCount);
    auto grid = std::make_shared<Grid>();
    Selector selector;
    selector.setGrid(grid);
    selector.setGraphs(&graphs);
    if (prepared) {
        selector.prepare();
        // The indexes are made in the background. This keeps the event loop running until they are
        // done, so that the picks below meet finished ones.
        QTRY_VERIFY(!selector.preparing());
    }
    const double radii[] = {0.5, 1.0, 2.0, 8.0, 30.0};
    for (int i = 0; i < 1500; ++i) {
        // Half steps from -2 to 42.5, so points also fall outside the lattice and midway between
        // its points, where ties are common: 0.5 is as far from 0 as from 1.
        const QPointF p(random.bounded(90) / 2.0 - 2, random.bounded(90) / 2.0 - 2);
        const double radius = radii[random.bounded(5)];
        // From 1 to 7, so every mix of the three bits comes up but never none at all.
        const int flags = 1 + random.bounded(7);
        const auto expected = PlainWalk::pick(graphs, grid.get(), p, radius, flags);
        const auto picked = selector.pick(p, radius, flags);
        // Compares the very element, not just its distance, so a tie settled another way fails
        // too. The message gives the pick, enough to repeat it alone.
        QVERIFY2(picked == expected, qPrintable(QStringLiteral("at (%1, %2), radius %3, flags %4")
                                                    .arg(p.x()).arg(p.y()).arg(radius).arg(flags)));
        if (picked && picked.get() != static_cast<DistanceObject*>(grid.get()))
            QCOMPARE(picked->snapPoint, expected->snapPoint);
    }
    for (int i = 0; i < 300; ++i) {
        // Two free corners from -2 to 41. Either may be the larger, so width and height come out
        // negative or zero as well.
        const QRectF rect(QPointF(random.bounded(44) - 2, random.bounded(44) - 2),
                          QPointF(random.bounded(44) - 2, random.bounded(44) - 2));
        const int flags = 1 + random.bounded(7);
        std::vector<DistanceObject*> picked;
        for (const auto& object : selector.pickInRect(rect, flags))
            picked.push_back(object.get());
        // Equal vectors means the same elements in the same order, not merely the same set.
        QVERIFY(picked == PlainWalk::pickInRect(graphs, rect, flags));
    }
}

void TestSelector::sameAsFullWalkWhileDrawingChanges_data()
{
    // Indexes made on the pool after every change, as the CAD container has them made: each
    // change meets them being made.
    QTest::addColumn<bool>("prepared");
    QTest::newRow("indexes made by the picks") << false;
    QTest::newRow("indexes made on the pool after every change") << true;
}

void TestSelector::sameAsFullWalkWhileDrawingChanges()
{
    QFETCH(bool, prepared);
    QRandomGenerator random(4);
    StrukturGraphMap graphs;
    randomDrawing(graphs, random, 300);
    Selector selector;
    selector.setGraphs(&graphs);
    // Draws from the shared generator, so each call tries new places. It returns a bool because
    // QVERIFY leaves its function with a plain return, which a lambda giving a value cannot
    // contain.
    const auto agrees = [&] {
        // Does not wait for the indexes, unlike the test above, so the picks may come while they
        // are still being made.
        if (prepared)
            selector.prepare();
        for (int i = 0; i < 100; ++i) {
            const QPointF p(random.bounded(80) / 2.0, random.bounded(80) / 2.0);
            if (selector.pick(p, 2.0, 6) != PlainWalk::pick(graphs, nullptr, p, 2.0, 6))
                return false;
        }
        return true;
    };
    QVERIFY(agrees());
    // Elements leave and join graphs.
    for (int i = 0; i < 20; ++i) {
        StrukturGraph& graph = *std::next(graphs.begin(), random.bounded(int(graphs.size())))->second;
        // One node out and one in can leave a graph with as many nodes as before, so a count alone
        // would not reveal the change. The last node goes, and the new one lands on a random
        // lattice point.
        if (!graph.getNodes().empty())
            graph.removeNode(graph.getNodes().rbegin()->first);
        addPoint(graph, random.bounded(40), random.bounded(40));
        QVERIFY(agrees());
    }
    // Graphs are destroyed, filed and replaced in the map.
    graphs.erase(graphs.begin());
    QVERIFY(agrees());
    auto filed = std::make_unique<StrukturGraph>();
    addPoint(*filed, 10.5, 10.5);
    // The new graph exists and holds a point but is not in the map yet, so no pick may return it.
    QVERIFY(agrees());
    graphs[filed->nr] = std::move(filed);
    // The picks just made came after the graph and its point were created, so filing it is
    // announced separately. The replacement below needs no such call here: putting it in the map
    // destroys the graph it replaces.
    Graph::noteDrawingChanged();
    QVERIFY(agrees());
    // Made with the number of the first graph, so the assignment below lands on an existing key.
    auto replacement = std::make_unique<StrukturGraph>(graphs.begin()->first);
    addPoint(*replacement, 20.5, 20.5);
    graphs[replacement->nr] = std::move(replacement);
    QVERIFY(agrees());
}

void TestSelector::unusualGeometryAsFullWalk()
{
    StrukturGraphMap graphs;
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* a = addPoint(*graph, 0, 0);
    StrukturPoint* b = addPoint(*graph, 3, 4);
    // An arc of a huge circle, a circle through three points on one line (radius DBL_MAX), a
    // point that is not a number and one far away.
    addArc(*graph, a, b, QPointF(0, 1e7), 0.001);
    // The three points lie on one line, (1.5,2) being the middle of the other two. The straight
    // line added further down joins the same nodes, so the two compete for the same picks.
    auto degenerate = std::make_shared<StrukturCircle>(a, b, Qt::black);
    degenerate->setFromPoints(QPointF(0, 0), QPointF(3, 4), QPointF(1.5, 2));
    graph->addConnection(degenerate);
    addPoint(*graph, qQNaN(), 1);
    addPoint(*graph, 1e300, -1e300);
    addLine(*graph, a, b);
    graphs[graph->nr] = std::move(graph);
    QRandomGenerator random(5);
    // Ordinary graphs around the odd one, so that extreme values must not spoil the picks of
    // normal elements either.
    randomDrawing(graphs, random, 50);
    auto grid = std::make_shared<Grid>();
    Selector selector;
    selector.setGrid(grid);
    selector.setGraphs(&graphs);
    // With 1e300 and beyond, squared distances overflow to infinity, and every comparison with a
    // NaN is false. Both paths must still come to the same answer.
    const QPointF points[] = {QPointF(1.5, 2), QPointF(0, 0.5), QPointF(qQNaN(), 0), QPointF(1e300, -1e300),
                              QPointF(20, 20), QPointF(-1e308, 1e308)};
    for (const QPointF& p : points)
        for (double radius : {1.0, 8.0, DBL_MAX, qInf(), -1.0})
            for (int flags : {6, 7})
                QVERIFY(selector.pick(p, radius, flags) == PlainWalk::pick(graphs, grid.get(), p, radius, flags));
    // The last one starts at -1e308 and is 1e308 wide and high, so it ends at exactly 0 and has
    // the node at (0,0) on its corner.
    const QRectF rects[] = {QRectF(-1, -1, 5, 6), QRectF(qQNaN(), 0, 1, 1), QRectF(0, 0, 1e300, 1e300),
                            QRectF(-1e308, -1e308, 1e308, 1e308)};
    for (const QRectF& rect : rects) {
        std::vector<DistanceObject*> picked;
        for (const auto& object : selector.pickInRect(rect, 6))
            picked.push_back(object.get());
        QVERIFY(picked == PlainWalk::pickInRect(graphs, rect, 6));
    }
}

TEST_MAIN(TestSelector)
#include "tst_Selector.moc"
