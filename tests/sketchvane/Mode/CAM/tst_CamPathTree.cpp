// The path selector's kept search answers exactly what the drawing model's own path search
// answers, for every start and end element of small graphs with branches, loops, double lines
// between two points, a line from a point to itself and pieces that are not connected, with node
// numbers close together and far apart.
#include "sketchvane/Mode/CAM/CamPathTree.h"
#include "sketchvane/model/StrukturGraph.h"
#include "tests/sketchvane/editor/ViewFixture.h"
#include "tests/sketchvane/model/DrawingFixture.h"

#include <QtTest>
#include "tests/support/TestMain.h"

namespace {

// Every node and every connection of the graph.
std::vector<Struktur*> elementsOf(const StrukturGraph& graph)
{
    std::vector<Struktur*> elements;
    for (const auto& node : graph.getNodes())
        elements.push_back(StrukturNode::of(node.second.get()));
    for (const auto& connection : graph.getConnections())
        elements.push_back(StrukturConnection::of(connection.second.get()));
    return elements;
}

// The lowest-numbered connection joining the two nodes.
Connection* lowestLinkBetween(Node* n, Node* m)
{
    for (const auto& entry : n->connections)
        if (entry.second->otherEnd(n) == m)
            return entry.second;
    return nullptr;
}

QString numbersOf(const std::vector<Node*>& path)
{
    QStringList numbers;
    for (const Node* node : path)
        numbers << QString::number(node->nr);
    return numbers.join(QLatin1Char(' '));
}

} // namespace

class TestCamPathTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ViewFixture::freshStart(); }
    void samePathsAsTheModelsSearch_data();
    void samePathsAsTheModelsSearch();
    void elementsOfAnotherGraphHaveNoPath();
};

void TestCamPathTree::samePathsAsTheModelsSearch_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("lines");
    // Points of other graphs made between two of this graph's: its numbers lie far apart.
    QTest::addColumn<int>("numbersBetween");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed << int(4 + seed % 9) << int(3 + (seed * 7) % 14) << 0;
    for (quint32 seed = 41; seed <= 48; ++seed)
        QTest::addRow("seed %u, numbers far apart", seed) << seed << int(4 + seed % 9) << int(3 + (seed * 7) % 14)
                                                          << 400;
}

void TestCamPathTree::samePathsAsTheModelsSearch()
{
    QFETCH(quint32, seed);
    QFETCH(int, nodes);
    QFETCH(int, lines);
    QFETCH(int, numbersBetween);
    StrukturGraph graph;
    StrukturGraph others;
    std::vector<StrukturPoint*> points;
    for (int i = 0; i < nodes; ++i) {
        points.push_back(DrawingFixture::addPoint(graph, i * 10, (i % 3) * 10));
        for (int j = 0; j < numbersBetween; ++j)
            DrawingFixture::addPoint(others, j, -10);
    }
    QVERIFY(points.back()->nr - points.front()->nr >= quint32(numbersBetween * (nodes - 1)));
    quint32 state = seed;
    const auto pick = [&state](int count) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(count));
    };
    // A ring through the first half, then lines between random points (doubles and a line from
    // a point to itself included), the rest left apart.
    for (int i = 0; i < nodes / 2; ++i)
        DrawingFixture::addLine(graph, points[size_t(i)], points[size_t((i + 1) % (nodes / 2))]);
    for (int i = 0; i < lines; ++i)
        DrawingFixture::addLine(graph, points[size_t(pick(nodes))], points[size_t(pick(nodes))]);
    const std::vector<Struktur*> elements = elementsOf(graph);
    CamPathTree tree;
    int compared = 0;
    for (Struktur* start : elements) {
        tree.build(&graph, start);
        QVERIFY(tree.isFor(&graph, start));
        for (Struktur* end : elements) {
            const std::vector<Node*> expected = graph.findPath(start, end);
            std::vector<Connection*> links;
            const std::vector<Node*> path = tree.pathTo(end, &links);
            QCOMPARE(numbersOf(path), numbersOf(expected));
            QCOMPARE(links.size(), path.empty() ? size_t(0) : path.size() - 1);
            for (size_t i = 0; i < links.size(); ++i)
                QCOMPARE(links[i], lowestLinkBetween(path[i], path[i + 1]));
            ++compared;
        }
    }
    QCOMPARE(compared, int(elements.size() * elements.size()));
}

void TestCamPathTree::elementsOfAnotherGraphHaveNoPath()
{
    StrukturGraph one;
    StrukturPoint* a = DrawingFixture::addPoint(one, 0, 0);
    StrukturPoint* b = DrawingFixture::addPoint(one, 10, 0);
    StrukturLine* line = DrawingFixture::addLine(one, a, b);
    StrukturGraph other;
    StrukturPoint* c = DrawingFixture::addPoint(other, 0, 10);
    CamPathTree tree;
    tree.build(&one, a);
    QCOMPARE(numbersOf(tree.pathTo(line)), numbersOf({a}));
    QCOMPARE(numbersOf(tree.pathTo(b)), numbersOf({a, b}));
    QVERIFY(tree.pathTo(c).empty());
    QVERIFY(tree.pathTo(a).empty());
    QVERIFY(tree.pathTo(nullptr).empty());
    // A change of the drawing makes the search stale.
    DrawingFixture::addPoint(one, 20, 0);
    QVERIFY(!tree.isFor(&one, a));
}

TEST_MAIN(TestCamPathTree)
#include "tst_CamPathTree.moc"
