// The cut-out: offset paths outside and inside, tab graphs, the passes over holding tabs, its
// element, its drawing, and what it does with data that make no G-code.
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturNode.h"
#include "sketchvane/model/StrukturPoint.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "tests/sketchvane/cam/OperationFixture.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <cmath>
#include <memory>

using namespace OperationFixture;

namespace {

// A cut whose tool path is given instead of calculated.
class CutAlong : public GcodeCut
{
public:
    void setPaths(std::vector<GcodePolygon> paths)
    {
        // Bypasses calculate(), so tests know each point exactly and need no offset geometry. The
        // tab graphs have to be asked for after this call, as they are built from these paths.
        output_polygons_ = std::move(paths);
        drawingChanged();
    }
};

// The distance from a point to the outline of the axis-parallel rectangle.
double distanceToOutline(QPointF p, const QRectF& r)
{
    // Zero while the point lies between the left and right sides, else how far it is beyond the
    // nearer one. For the square 0 to 10, the point (-0.6, -0.8) gives dx 0.6 and dy 0.8, a
    // distance of 1 from the corner.
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    if (dx > 0 || dy > 0)
        return std::hypot(dx, dy);
    // Inside the rectangle the nearest side counts: (1, 5) in the square 0 to 10 gives 1. The
    // result has no sign, so a caller cannot tell inside from outside by it.
    return std::min({p.x() - r.left(), r.right() - p.x(), p.y() - r.top(), r.bottom() - p.y()});
}

QRectF boundsOf(const GcodePolygon& path)
{
    return path.boundingRect();
}

// The export written the plain way, line by line, as the walk and the passes are described:
// what the cut's own export must give byte for byte.
QString number3(double value)
{
    // Three decimals always. A tiny negative value such as -0.0004 is rounded to "-0.000", which
    // must lose its sign to match the export.
    QString text = QString::number(value, 'f', 3);
    return text == QLatin1String("-0.000") ? QStringLiteral("0.000") : text;
}

QString plainXY(const Node* node)
{
    // StrukturPoint::of wants a node that is not const; the node is only read here.
    const QPointF p = StrukturPoint::of(const_cast<Node*>(node))->position();
    // Y changes its sign because the drawing counts downwards and the machine upwards: the drawing
    // point (1, 11) becomes "X1.000 Y-11.000".
    return QStringLiteral("X%1 Y%2").arg(number3(p.x()), number3(-p.y()));
}

QString plainExport(const std::vector<StrukturGraph*>& graphs, double start, double end, double depth, double feed)
{
    // Plunging uses a tenth of the feed, cut to a whole number and never below 10: 800 gives 80,
    // while 57 gives 5 and is raised to 10.
    const QString plunge = QString::number(std::max(10.0, std::trunc(feed / 10)), 'f', 0);
    // Cut, not rounded: formatting 799.67 without decimals would give 800, trunc makes it 799.
    const QString cutting = QString::number(std::trunc(feed), 'f', 0);
    QString text;
    for (StrukturGraph* graph : graphs) {
        // The nodes are kept in number order, so the loop starts at its lowest number, the first
        // point of the path.
        Node* first = graph->getNodes().begin()->second.get();
        // Lift to a fixed height, rapid move over the start, then rapid down to half a millimetre
        // above the start height. The 'g' format leaves out trailing zeros, so a start of 0 gives
        // "Z0.5".
        text += QStringLiteral("G0 Z3\nG0 %1\nG0 Z%2\n").arg(plainXY(first), QString::number(start + 0.5, 'g', 6));
        // The first loop sets the feed before its first feed move.
        if (graph == graphs.front())
            text += QStringLiteral("F%1\n").arg(plunge);
        // Every loop starts again from the top: all passes of one graph are written before the
        // next graph begins.
        double z = start;
        do {
            // Takes one step down but stops at the end height: from 0 to -3 by 1.2 the passes are
            // -1.2, -2.4 and -3 instead of -3.6. As the test comes after the body, a start at or
            // below the end still gives one pass.
            z = std::max(z - std::fabs(depth), end);
            text += QStringLiteral("G1 %1\n").arg(plainXY(first));
            // No height in use comes near this value, so the first line of every pass writes its
            // feed and height, even if the height equals that of the pass before.
            double last = 10000.0;
            Node* node = first;
            // A node of the loop has two connections; the one with the lower number sets the
            // direction of the walk.
            Connection* connection = first->connections.begin()->second;
            for (;;) {
                // A tab is measured upwards from the end height. With end -2 and a tab of 1.5 the
                // tool stays at -0.5 there, in the pass at -1 as well as in the one at -2. A tab
                // of 0 gives the end height, which never lies above the pass.
                const double target = std::max(z, end + dynamic_cast<StrukturTabLine*>(connection)->tabHeight);
                // Feed and height are written only where the height changes, that is on entering
                // and leaving a tab and at the start of a pass.
                if (target != last) {
                    text += QStringLiteral("F%1\nG1 Z%2\nF%3\n").arg(plunge, number3(target), cutting);
                    last = target;
                }
                node = connection->otherEnd(node);
                text += plainXY(node) + QLatin1Char('\n');
                if (node == first)
                    break;
                // Leaves the node by the connection it did not arrive on. This needs exactly two
                // connections at every node; only then does the walk come back to the first node
                // and end.
                for (const auto& entry : node->connections) {
                    if (entry.first != connection->nr) {
                        connection = entry.second;
                        break;
                    }
                }
            }
        } while (z > end);
    }
    return text;
}

// The connection with the given rank in number order.
StrukturTabLine* line(StrukturGraph* graph, int rank)
{
    // The rank must be below the number of connections, as nothing checks it. The cast relies on
    // tab graphs holding only StrukturTabLine connections; rank 0 joins the first two points of a
    // path.
    auto it = graph->getConnections().begin();
    std::advance(it, rank);
    return static_cast<StrukturTabLine*>(it->second.get());
}

} // namespace

// Most tests follow one pattern: stamp a cut with the values of a layer and a cutter, give it a
// contour or a finished path, take over its tab graphs, then compare the exported text.
class TestGcodeCut : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void squareOutsideIsRounded();
    void squareInsideKeepsCorners();
    void zeroDiameterFollowsTheContour();
    void dumbbellGivesTwoLoops();
    void passes_data();
    void passes();
    void tabLineText();
    void tabGraphsAreBuiltOnce();
    void exportMatchesPlainWalk();
    void elementRoundTrip();
    void elementWithoutTabGraphs();
    void unusableCutter_data();
    void unusableCutter();
    void brokenTabLoop();
    void contoursThatAreNoNumbers_data();
    void contoursThatAreNoNumbers();
    void drawingLeavesGapsOverTabs();
    void partOfTheViewAsInTheWhole_data();
    void partOfTheViewAsInTheWhole();
    void cutsSideBySide_data();
    void cutsSideBySide();
};

void TestGcodeCut::init()
{
    CamFixture::resetCounters();
    // Graph, node and connection numbers count on through the whole process. cutsSideBySide
    // expects them to start at 0, so they are set back before each test and each data row.
    StrukturGraph::resetDrawingCountersForTest();
}

void TestGcodeCut::squareOutsideIsRounded()
{
    // Start height, end height, cutter diameter and depth per pass, in this order; a fifth value,
    // the feed, may follow. Diameter 2 means an offset of 1 mm.
    Machining machining(0, -3, 2, 1);
    GcodeCut cut;
    machining.calculate(cut, {rectangle(0, 0, 10, 10)});
    QCOMPARE(cut.getOutputPolygons().size(), size_t(1));
    const GcodePolygon& path = cut.getOutputPolygons().front();
    // An output path is closed by repeating its first point at the end; sizes and node counts
    // further down include that repeat.
    QCOMPARE(path.first(), path.last());
    const QRectF bounds = boundsOf(path);
    QVERIFY(std::fabs(bounds.left() + 1) < 0.001 && std::fabs(bounds.top() + 1) < 0.001);
    // 10 mm plus the radius of 1 mm on either side makes 12, beginning at -1.
    QVERIFY(std::fabs(bounds.width() - 12) < 0.001 && std::fabs(bounds.height() - 12) < 0.001);
    // Every point lies 1 mm from the square: its corners are quarter circles of radius 1.
    int onCorners = 0;
    for (const QPointF& point : path) {
        QVERIFY2(std::fabs(distanceToOutline(point, QRectF(0, 0, 10, 10)) - 1.0) < 0.001,
                 qPrintable(QStringLiteral("%1 %2").arg(point.x()).arg(point.y())));
        // Outside the square in both directions at once, so the point lies on a corner arc and not
        // beside a straight side.
        if ((point.x() < 0 || point.x() > 10) && (point.y() < 0 || point.y() > 10))
            ++onCorners;
    }
    // More than ten points per corner on average, which a bevelled or sharp corner would not
    // reach.
    QVERIFY2(onCorners > 40, qPrintable(QString::number(onCorners)));
    QCOMPARE(cut.getInputPolygons().size(), size_t(1));
}

void TestGcodeCut::squareInsideKeepsCorners()
{
    Machining machining(0, -3, 2, 1);
    GcodeCut cut;
    // Has to be set before calculate(), which picks the side of the contour from it. The test
    // before this one leaves it alone and gets the outside path.
    cut.outside = false;
    machining.calculate(cut, {rectangle(0, 0, 10, 10)});
    QCOMPARE(cut.getOutputPolygons().size(), size_t(1));
    const GcodePolygon& path = cut.getOutputPolygons().front();
    // Four corners and the repeated first one. Inside a convex corner the cutter needs no arc, so
    // no points are added.
    QCOMPARE(path.size(), 5);
    QCOMPARE(path.first(), path.last());
    QList<QPointF> corners;
    for (int i = 0; i < 4; ++i)
        corners << path.at(i);
    // Sorted by x and then y, so the check depends neither on the corner the path starts at nor on
    // its direction.
    std::sort(corners.begin(), corners.end(), [](QPointF a, QPointF b) { return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y()); });
    QCOMPARE(corners, (QList<QPointF>{{1, 1}, {1, 9}, {9, 1}, {9, 9}}));
}

void TestGcodeCut::zeroDiameterFollowsTheContour()
{
    Machining machining(0, -1, 0, 1);
    GcodeCut cut;
    machining.calculate(cut, {rectangle(0, 0, 10, 10)});
    QCOMPARE(cut.getOutputPolygons().size(), size_t(1));
    // A radius of 0 means no offset at all, so the path covers the contour itself and is still
    // exported like any other.
    QCOMPARE(cut.getOutputPolygons().front().boundingRect(), QRectF(0, 0, 10, 10));
    OwnedGraphs owned;
    // getTabGraphs hands out raw pointers. The test takes them over here, and they are freed when
    // `owned` goes out of scope.
    own(owned, cut.getTabGraphs());
    QVERIFY(passesChecker(cut.exportToString(), machining.heights()));
    QCOMPARE(cut.exportProblem(), QString());
}

void TestGcodeCut::dumbbellGivesTwoLoops()
{
    Machining machining(0, -2, 2, 1);
    GcodeCut cut;
    machining.stamp(cut);
    cut.outside = false;
    // Two 10 x 10 squares joined by a waist 1 mm wide, narrower than the cutter.
    cut.addPolygon(closed({{0, 0}, {10, 0}, {10, 4.5}, {14, 4.5}, {14, 0}, {24, 0}, {24, 10}, {14, 10}, {14, 5.5},
                           {10, 5.5}, {10, 10}, {0, 10}}));
    // The waist reaches from y 4.5 to 5.5. A cutter of 2 mm cannot pass through it, so the inside
    // path falls apart into one loop per square.
    cut.calculate();
    OwnedGraphs owned;
    own(owned, cut.getTabGraphs());
    QCOMPARE(owned.size(), size_t(2));
    const QString text = cut.exportToString();
    QVERIFY(passesChecker(text, machining.heights()));
    // Each loop: its own lift, rapid to its start, approach, and both passes from the start.
    QCOMPARE(text.count(QStringLiteral("G0 Z3\n")), 2);
    QCOMPARE(text.count(QStringLiteral("G0 Z0.5\n")), 2);
    // The heights run down twice in full: the first loop is cut to its end before the tool lifts
    // and goes to the second.
    QCOMPARE(zWords(text, QStringLiteral("G1 Z")), (QStringList{"-1.000", "-2.000", "-1.000", "-2.000"}));
    const QStringList lines = text.split('\n');
    const QString firstStart = lines.at(1).mid(3);
    const int second = lines.indexOf(QStringLiteral("G0 Z3"), 1);
    QVERIFY(second > 0);
    QVERIFY(lines.at(second + 1) != lines.at(1));
    // The start move of the whole cut is that of its first loop.
    QCOMPARE(cut.startMove(), "G0 " + firstStart + "\n");
}

void TestGcodeCut::passes_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QStringList>("heights");
    QTest::newRow("0 to -3 by 1") << 0.0 << -3.0 << 1.0 << QStringList{"-1.000", "-2.000", "-3.000"};
    // The third step would reach -3.6 and is held at -3.
    QTest::newRow("last pass exactly at the end") << 0.0 << -3.0 << 1.2 << QStringList{"-1.200", "-2.400", "-3.000"};
    QTest::newRow("negative depth as positive") << 0.0 << -3.0 << -1.0 << QStringList{"-1.000", "-2.000", "-3.000"};
    QTest::newRow("start at the end") << -3.0 << -3.0 << 1.0 << QStringList{"-3.000"};
    // One step from -4 gives -5, which is raised to the end at -3: one pass remains, and nothing
    // is cut below the end.
    QTest::newRow("start below the end") << -4.0 << -3.0 << 1.0 << QStringList{"-3.000"};
    // 2 - 1.5 = 0.5, then 0.5 - 1.5 = -1, which meets the end exactly, so no further pass may
    // follow.
    QTest::newRow("from a raised start") << 2.0 << -1.0 << 1.5 << QStringList{"0.500", "-1.000"};
}

void TestGcodeCut::passes()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, depth);
    QFETCH(QStringList, heights);
    Machining machining(start, end, 2, depth);
    CutAlong cut;
    machining.stamp(cut);
    // Without tabs the height changes only at the start of a pass, so the "G1 Z" words are the
    // list of passes.
    cut.setPaths({closed({{0, 0}, {5, 0}, {5, 5}})});
    OwnedGraphs owned;
    own(owned, cut.getTabGraphs());
    const QString text = cut.exportToString();
    QVERIFY(passesChecker(text, machining.heights()));
    QCOMPARE(zWords(text, QStringLiteral("G1 Z")), heights);
    // Each pass opens with a feed move to the first point, so these lines count the passes. The
    // point's y of 0 turns to minus zero when its sign changes and must still be written as
    // "0.000".
    QCOMPARE(text.count(QStringLiteral("G1 X0.000 Y0.000\n")), heights.size());
}

void TestGcodeCut::tabLineText()
{
    Machining machining(0, -2, 2, 1, 800);
    CutAlong cut;
    machining.stamp(cut);
    cut.setPaths({closed({{1, 1}, {11, 1}, {11, 11}, {1, 11}})});
    OwnedGraphs owned;
    own(owned, cut.getTabGraphs());
    QCOMPARE(owned.size(), size_t(1));
    // Four distinct points: five nodes and five lines, the last of zero length.
    QCOMPARE(owned[0]->getNodes().size(), size_t(5));
    QCOMPARE(owned[0]->getConnections().size(), size_t(5));
    // Rank 1 is the side from (11, 1) to (11, 11). Its tab of 1.5 above the end at -2 gives the
    // height -0.500 expected below.
    line(owned[0].get(), 1)->tabHeight = 1.5;
    // The first pass runs at -1 and the second at -2, both rising to -0.5 for the tab side only.
    // F80 is a tenth of the feed 800. "X1.000 Y-1.000" comes twice at the end of each pass: once
    // for the closing point, once for the line of zero length.
    const QString expected = QStringLiteral(
        "G0 Z3\n"
        "G0 X1.000 Y-1.000\n"
        "G0 Z0.5\n"
        "F80\n"
        "G1 X1.000 Y-1.000\n"
        "F80\nG1 Z-1.000\nF800\n"
        "X11.000 Y-1.000\n"
        "F80\nG1 Z-0.500\nF800\n"
        "X11.000 Y-11.000\n"
        "F80\nG1 Z-1.000\nF800\n"
        "X1.000 Y-11.000\n"
        "X1.000 Y-1.000\n"
        "X1.000 Y-1.000\n"
        "G1 X1.000 Y-1.000\n"
        "F80\nG1 Z-2.000\nF800\n"
        "X11.000 Y-1.000\n"
        "F80\nG1 Z-0.500\nF800\n"
        "X11.000 Y-11.000\n"
        "F80\nG1 Z-2.000\nF800\n"
        "X1.000 Y-11.000\n"
        "X1.000 Y-1.000\n"
        "X1.000 Y-1.000\n");
    const QString text = cut.exportToString();
    QCOMPARE(text, expected);
    // The tab height is passed along so that the checker accepts -0.5 next to the heights of the
    // passes.
    QVERIFY(passesChecker(text, machining.heights({1.5})));
    QCOMPARE(cut.startMove(), QStringLiteral("G0 X1.000 Y-1.000\n"));
    QCOMPARE(cut.exportProblem(), QString());
}

void TestGcodeCut::tabGraphsAreBuiltOnce()
{
    Machining machining(0, -2, 2, 1);
    GcodeCut cut;
    machining.calculate(cut, {rectangle(0, 0, 10, 10)});
    OwnedGraphs owned;
    const std::vector<StrukturGraph*> first = cut.getTabGraphs();
    own(owned, first);
    QCOMPARE(first.size(), size_t(1));
    // One node for every point of the path, the repeated closing point included.
    QCOMPARE(first[0]->getNodes().size(), size_t(cut.getOutputPolygons().front().size()));
    QVERIFY(first[0]->visible);
    // A second call gives the same pointers, so tab heights set on these graphs are not lost and
    // nobody ends up with a second set to free.
    QCOMPARE(cut.getTabGraphs(), first);
    // The path changes; the tab graphs, which the tab tool edits, stay as they are.
    cut.outside = false;
    cut.calculate();
    // The graphs still follow the rounded outside path they were built from, although the output
    // is now the inside square of five points. The two must not be assumed to agree after a new
    // calculation.
    QCOMPARE(cut.getTabGraphs(), first);
    QCOMPARE(cut.getOutputPolygons().front().size(), 5);
    QVERIFY(first[0]->getNodes().size() > 5);
}

void TestGcodeCut::exportMatchesPlainWalk()
{
    // A fixed seed: every run tests the same sixty cuts, so a failure can be repeated.
    QRandomGenerator random(35);
    for (int round = 0; round < 60; ++round) {
        // Starts at -1, 0, 1 or 2; the end lies 0 to 4.9 below, which includes cuts whose start
        // and end are equal.
        const double start = random.bounded(4) - 1.0;
        const double end = start - random.bounded(50) / 10.0;
        // From 0.1 to 3.0 with either sign, as a negative depth has to count like a positive one.
        const double depth = (1 + random.bounded(30)) / 10.0 * (random.bounded(2) ? 1 : -1);
        // From 5 to about 1004.7 and mostly not whole, so both the lower limit of the plunge feed
        // and the cutting off of decimals are met.
        const double feed = 5 + random.bounded(3000) / 3.0;
        Machining machining(start, end, 2, depth, feed);
        CutAlong cut;
        machining.stamp(cut);
        std::vector<GcodePolygon> paths;
        for (int p = 0, count = 1 + random.bounded(3); p < count; ++p) {
            GcodePolygon path;
            // Three to 32 points between -100 and 100 in steps of 0.0001, finer than the three
            // decimals written, so rounding is tested too.
            for (int i = 0, points = 3 + random.bounded(30); i < points; ++i)
                path << QPointF(random.bounded(2000000) / 1e4 - 100, random.bounded(2000000) / 1e4 - 100);
            path << path.first();
            paths.push_back(path);
        }
        cut.setPaths(paths);
        OwnedGraphs owned;
        own(owned, cut.getTabGraphs());
        std::vector<double> tabs;
        for (const auto& graph : owned) {
            for (const auto& entry : graph->getConnections()) {
                // About every third line gets a tab from 0 to 3.5 in steps of a half. These
                // include 0, which changes nothing, and tabs that reach above the start height.
                if (random.bounded(3) == 0) {
                    const double tab = random.bounded(8) / 2.0;
                    static_cast<StrukturTabLine*>(entry.second.get())->tabHeight = tab;
                    tabs.push_back(tab);
                }
            }
        }
        const QString text = cut.exportToString();
        // getTabGraphs returns the graphs edited above, so the cut's export and the plain walk
        // read the same tabs.
        QCOMPARE(text, plainExport(cut.getTabGraphs(), start, end, depth, feed));
        QVERIFY(passesChecker(text, machining.heights(tabs)));
    }
}

void TestGcodeCut::elementRoundTrip()
{
    Machining machining(0, -2, 2, 1);
    GcodeCut cut;
    cut.outside = false;
    machining.calculate(cut, {rectangle(0, 0, 10, 10)});
    OwnedGraphs owned;
    own(owned, cut.getTabGraphs());
    // Set before writing, on a line other than the first, so a lost or shifted tab height shows up
    // after loading.
    line(owned[0].get(), 2)->tabHeight = 2.5;
    const QString written = cut.exportToString();

    QDomDocument document;
    const QDomElement element = CamFixture::written(cut, document, QStringLiteral("CAM"));
    QCOMPARE(element.tagName(), QStringLiteral("CutGcode"));
    QCOMPARE(element.attribute(QStringLiteral("outside")), QStringLiteral("0"));
    GcodeCut loaded;
    QDomNode node = element;
    QVERIFY(loaded.loadFromXML(node));
    // Loading makes graphs of its own, which have to be taken over like those of the first cut.
    own(owned, loaded.getTabGraphs());
    QCOMPARE(loaded.outside, false);
    QCOMPARE(loaded.getNr(), cut.getNr());
    QCOMPARE(loaded.getLayerNr(), machining.layer.getNr());
    QCOMPARE(loaded.getCutterNr(), machining.cutter.nr);
    QCOMPARE(loaded.getOutputPolygons().size(), size_t(1));
    // Both sides are converted to the plain polygon type so that they are compared point by point.
    QCOMPARE(QPolygonF(loaded.getOutputPolygons().front()), QPolygonF(cut.getOutputPolygons().front()));
    QCOMPARE(loaded.getTabGraphs().size(), size_t(1));
    QCOMPARE(line(loaded.getTabGraphs().front(), 2)->tabHeight, 2.5);
    // The element names its layer and cutter by number only. Heights, depth and feed have to be
    // given to the loaded cut again before it can export the same text.
    machining.stamp(loaded);
    QCOMPARE(loaded.exportToString(), written);
}

void TestGcodeCut::elementWithoutTabGraphs()
{
    QDomDocument document;
    QDomElement element = CamFixture::parse(
        document, QStringLiteral("<CutGcode outside=\"1\"><BasicGcode nr=\"7\" layer_nr=\"3\" cutter_nr=\"2\" type=\"0\" "
                                 "color_=\"#00ff00\"><BasicPoly/><GcodePoly/></BasicGcode></CutGcode>"));
    GcodeCut cut;
    // Loading reports failure as no tab graphs follow the BasicGcode element, yet the attributes
    // read up to that point stay in the cut, as the next lines show.
    QVERIFY(!cut.loadFromXML(element));
    QCOMPARE(cut.outside, true);
    QCOMPARE(cut.getNr(), 7);
    QCOMPARE(cut.getLayerNr(), 3);
    QCOMPARE(cut.getCutterNr(), 2);
    QVERIFY(cut.getTabGraphs().empty());
    // Without a loop there is nothing to cut: the export and the start move are empty strings, not
    // a lift without a cut.
    QCOMPARE(cut.exportToString(), QString());
    QCOMPARE(cut.startMove(), QString());
}

void TestGcodeCut::unusableCutter_data()
{
    // Each row spoils one value and leaves the rest usable, so the message can be traced to that
    // value. The 0 after "Ausschneiden" is the cut's own number, which the reset counters make
    // predictable.
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("feed");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("problem");
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const QString noDepth = "Ausschneiden 0: die Zustellung des Fräsers ist 0 oder keine Zahl";
    QTest::newRow("depth 0") << 0.0 << 800.0 << 0.0 << noDepth;
    QTest::newRow("depth not a number") << nan << 800.0 << 0.0 << noDepth;
    // The sign of the depth does not count, so minus infinity is refused just like infinity.
    QTest::newRow("depth infinite") << -inf << 800.0 << 0.0 << noDepth;
    // 0.0004 would show as 0.000 in the three decimals of the export, so it is treated like 0.
    QTest::newRow("depth below a thousandth") << 0.0004 << 800.0 << 0.0 << noDepth;
    QTest::newRow("feed 0") << 1.0 << 0.0 << 0.0 << "Ausschneiden 0: der Vorschub des Fräsers ist unter 1 mm/min oder keine Zahl";
    QTest::newRow("start not a number") << 1.0 << 800.0 << nan << "Ausschneiden 0: die Höhen der Ebene sind keine Zahlen";
    // From 1000 down to -2 in steps of 0.001 are 1,002,000 passes, far above the limit of 100000.
    QTest::newRow("too many passes") << 0.001 << 800.0 << 1000.0 << "Ausschneiden 0: mehr als 100000 Durchgänge";
}

void TestGcodeCut::unusableCutter()
{
    QFETCH(double, depth);
    QFETCH(double, feed);
    QFETCH(double, start);
    QFETCH(QString, problem);
    Machining machining(start, -2, 2, depth, feed);
    GcodeCut cut;
    machining.calculate(cut, {rectangle(0, 0, 10, 10)});
    OwnedGraphs owned;
    own(owned, cut.getTabGraphs());
    // A cut that cannot be made exports nothing at all rather than a part, and the reason is asked
    // for separately through exportProblem.
    QCOMPARE(cut.exportToString(), QString());
    QCOMPARE(cut.startMove(), QString());
    QCOMPARE(cut.exportProblem(), problem);
}

void TestGcodeCut::brokenTabLoop()
{
    Machining machining(0, -1, 2, 1);
    CutAlong cut;
    machining.stamp(cut);
    cut.setPaths({closed({{0, 0}, {5, 0}, {5, 5}}), closed({{20, 0}, {25, 0}, {25, 5}})});
    OwnedGraphs owned;
    own(owned, cut.getTabGraphs());
    // The first loop loses a line: two of its nodes keep one connection only.
    owned[0]->removeConnection(owned[0]->getConnections().begin()->first);
    const QString text = cut.exportToString();
    QVERIFY(passesChecker(text, machining.heights()));
    // Only the second loop is left, with its single lift. The start move below has to follow it
    // and must not point to the broken loop.
    QCOMPARE(text.count(QStringLiteral("G0 Z3\n")), 1);
    QVERIFY(text.contains(QStringLiteral("G0 X20.000 Y0.000\n")));
    // (5, 5) is a corner of the first triangle alone, so any line of the broken loop that got
    // through would be likely to show here.
    QVERIFY(!text.contains(QStringLiteral("X5.000 Y-5.000")));
    QCOMPARE(cut.startMove(), QStringLiteral("G0 X20.000 Y0.000\n"));
    QCOMPARE(cut.exportProblem(),
             QStringLiteral("Ausschneiden 0: 1 Haltesteg-Graph(en) sind keine geschlossene Schleife und fehlen"));
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Nothing is compared: the call has to return although a graph has nodes with a single
    // connection.
    cut.render(&painter);
    // A node with three connections: no loop either.
    Node* first = owned[1]->getNodes().begin()->second.get();
    // The nodes at rank 0 and 2 are opposite ends of two sides, already joined through the node
    // between them. The new line gives each a third connection, so the way on is no longer unique.
    Node* third = std::next(owned[1]->getNodes().begin(), 2)->second.get();
    owned[1]->addConnection(std::make_shared<StrukturTabLine>(StrukturPoint::of(first), StrukturPoint::of(third), Qt::red));
    // Now both graphs are no loops, so nothing is left to export.
    QCOMPARE(cut.exportToString(), QString());
    QCOMPARE(cut.startMove(), QString());
    cut.render(&painter);
}

void TestGcodeCut::contoursThatAreNoNumbers_data()
{
    QTest::addColumn<GcodePolygon>("contour");
    QTest::addColumn<double>("diameter");
    const double nan = std::nan("");
    QTest::newRow("point not a number") << closed({{0, 0}, {nan, 0}, {5, 5}}) << 2.0;
    // A finite number, so a test for infinity or NaN alone would let it pass; the coordinate must
    // also be limited in size.
    QTest::newRow("point too far out") << closed({{0, 0}, {1e300, 0}, {5, 5}}) << 2.0;
    QTest::newRow("diameter not a number") << closed({{0, 0}, {5, 0}, {5, 5}}) << nan;
}

void TestGcodeCut::contoursThatAreNoNumbers()
{
    QFETCH(GcodePolygon, contour);
    QFETCH(double, diameter);
    Machining machining(0, -1, diameter, 1);
    GcodeCut cut;
    // A sound rectangle comes along with each contour to show that one bad contour does not take
    // the others with it.
    machining.calculate(cut, {contour, rectangle(10, 10, 5, 5)});
    OwnedGraphs owned;
    own(owned, cut.getTabGraphs());
    // A bad point costs only its own contour, leaving the rectangle's path. A diameter that is no
    // number gives no offset for any contour, so no path remains.
    const size_t expected = std::isfinite(diameter) ? 1 : 0;
    QCOMPARE(cut.getOutputPolygons().size(), expected);
    QVERIFY(passesChecker(cut.exportToString(), machining.heights()));
    // Whatever was left out is reported, even where the rest could be exported.
    QVERIFY(cut.exportProblem().startsWith(QStringLiteral("Ausschneiden 0: ")));
}

void TestGcodeCut::drawingLeavesGapsOverTabs()
{
    Machining machining(0, -2, 2, 1);
    CutAlong cut;
    machining.stamp(cut);
    cut.setPaths({closed({{1, 1}, {11, 1}, {11, 11}, {1, 11}})});
    OwnedGraphs owned;
    own(owned, cut.getTabGraphs());
    line(owned[0].get(), 1)->tabHeight = 1.5;
    QImage image(130, 130, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // One millimetre becomes ten pixels, so the pixels read below are the drawing points (6, 1) on
    // the top side, (11, 6) on the tab side and (6, 6) in the middle of the square.
    painter.scale(10, 10);
    cut.render(&painter);
    // The painter must be finished before the image is read.
    painter.end();
    // The loop is drawn over its swept band except over the tab line, where only the band shows.
    const QColor onLine = image.pixelColor(60, 10);
    const QColor overTab = image.pixelColor(110, 60);
    const QColor outside = image.pixelColor(60, 60);
    QCOMPARE(outside, QColor(Qt::white));
    QVERIFY2(overTab != QColor(Qt::white), "the swept band is drawn over the tab");
    // Red paint over white takes green away, so more green means less paint. The tab side carries
    // only the pale band and must be clearly lighter than the side that also has its line.
    QVERIFY2(overTab.green() > onLine.green() + 30, qPrintable(QStringLiteral("%1 %2").arg(overTab.name(), onLine.name())));
}

void TestGcodeCut::partOfTheViewAsInTheWhole_data()
{
    QTest::addColumn<bool>("clipped");
    // A view of a part only: the image of a part of the drawing.
    QTest::newRow("view of a part") << false;
    // A repaint of a part: the whole view, clipped to the part.
    QTest::newRow("clipped to a part") << true;
}

void TestGcodeCut::partOfTheViewAsInTheWhole()
{
    QFETCH(bool, clipped);
    Machining machining(0, -2, 2, 1);
    CutAlong cut;
    machining.stamp(cut);
    // A loop round the square (1,1)-(31,31) through a point every unit: dots 10 px apart.
    GcodePolygon loop;
    // Thirty points per side, 120 in all, each side stopping one short of the corner where the
    // next begins, so no point occurs twice before the closing one.
    for (int i = 0; i < 30; ++i)
        loop << QPointF(1 + i, 1);
    for (int i = 0; i < 30; ++i)
        loop << QPointF(31, 1 + i);
    for (int i = 0; i < 30; ++i)
        loop << QPointF(31 - i, 31);
    for (int i = 0; i < 30; ++i)
        loop << QPointF(1, 31 - i);
    loop << loop.first();
    cut.setPaths({loop});
    cut.makeTabPaths();
    // A tab over a stretch of the top side, which draws no dots or lines.
    for (int nr : {3, 4, 5})
        line(cut.getTabGraphs().front(), nr)->tabHeight = 1.0;
    // The caller gets the graphs back and has to delete them. All drawing below happens after
    // that, from what the cut itself holds.
    for (StrukturGraph* graph : cut.closeTabGraphs())
        delete graph;
    // The clip is set before any transformation and so counts in image pixels. The shift is in
    // pixels too, as it is applied before the scale: a point p lands at 10 * p - shift.
    const auto drawn = [&cut](QSize size, QPointF shift, const QRect& clip) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.translate(-shift);
        painter.scale(10, 10);
        cut.render(&painter);
        return image;
    };
    const QImage whole = drawn(QSize(330, 330), QPointF(), QRect());
    // A stretch of the left side; the part's top and bottom edges run 2 and 3 px from the
    // centres of the dots just outside it (of radius 3 px): their discs reach in.
    const QRect part(0, 72, 60, 126);
    // The clipped row paints the full image and cuts the part out; the other paints an image only
    // as large as the part, moved so that the part's corner is at its origin.
    const QImage shown = clipped ? drawn(QSize(330, 330), QPointF(), part).copy(part)
                                 : drawn(part.size(), part.topLeft(), QRect());
    // Every pixel must agree, smoothed edges included. Leaving out a dot whose centre is outside
    // the part but whose disc reaches in would show here.
    QCOMPARE(shown, whole.copy(part));
}

void TestGcodeCut::cutsSideBySide_data()
{
    // "graph" counts the earlier cuts that have a path, "firstNr" is five times that, and "left"
    // is 20 * cut + 1. Cut 15 follows one cut without path: 14, 70 and 301. Cut 20 follows two:
    // 18, 90 and 401.
    QTest::addColumn<int>("cut");
    QTest::addColumn<uint32_t>("graph");
    QTest::addColumn<uint32_t>("firstNr");
    QTest::addColumn<double>("left");
    // Forty inside cuts of 10 mm squares 20 mm apart, the eighth a 1 mm square the 2 mm cutter
    // cannot enter and the twentieth a contour that is no number: neither takes a number.
    QTest::newRow("first") << 0 << 0u << 0u << 1.0;
    QTest::newRow("last of the first task") << 15 << 14u << 70u << 301.0;
    // Its numbers go on right where cut 15 ends, 70 + 5 = 75, so splitting the work must leave
    // neither gap nor overlap.
    QTest::newRow("first of a later task") << 16 << 15u << 75u << 321.0;
    QTest::newRow("after the two without path") << 20 << 18u << 90u << 401.0;
    QTest::newRow("last") << 39 << 37u << 185u << 781.0;
}

void TestGcodeCut::cutsSideBySide()
{
    QFETCH(int, cut);
    QFETCH(uint32_t, graph);
    QFETCH(uint32_t, firstNr);
    QFETCH(double, left);
    Machining machining(0, -2, 2, 1);
    std::vector<std::unique_ptr<GcodeCut>> owned;
    std::vector<GcodeCut*> cuts;
    for (int i = 0; i < 40; ++i) {
        // The cuts are held by unique_ptr, so the addresses collected in `cuts` stay valid while
        // the vector grows.
        auto& made = owned.emplace_back(std::make_unique<GcodeCut>());
        machining.stamp(*made);
        made->outside = false;
        if (i == 7)
            made->addPolygon(rectangle(140, 0, 1, 1));
        else if (i == 19)
            made->addPolygon(rectangle(std::nan(""), 0, 10, 10));
        else
            made->addPolygon(rectangle(20.0 * i, 0, 10, 10));
        cuts.push_back(made.get());
    }
    GcodeCut::calculateEach(cuts);
    // Needs the output polygons of the call before. Numbers are handed out in the order of the
    // list, whichever cut is finished first.
    GcodeCut::makeTabPathsOfEach(cuts);

    QVERIFY(cuts[7]->getOutputPolygons().empty());
    QVERIFY(cuts[7]->tabPaths().empty());
    QVERIFY(cuts[19]->tabPaths().empty());
    // The contour that is no number is reported as a problem, besides having no path.
    QVERIFY(!cuts[19]->exportProblem().isEmpty());
    const GcodeCut& checked = *cuts[size_t(cut)];
    QCOMPARE(checked.pen.color(), QColor(255, 0, 0, 128));
    QCOMPARE(checked.exportProblem(), QString());
    QCOMPARE(checked.tabPaths().size(), size_t(1));
    const TabPath& path = checked.tabPaths().front();
    QCOMPARE(path.nr, graph);
    QCOMPARE(path.points.size(), size_t(5));
    QCOMPARE(path.lines.size(), size_t(5));
    QList<QPointF> corners;
    for (uint32_t i = 0; i < 5; ++i) {
        QCOMPARE(path.points[i].nr, firstNr + i);
        QCOMPARE(path.points[i].colour, QColor(255, 0, 0));
        QCOMPARE(path.lines[i].nr, firstNr + i);
        QCOMPARE(path.lines[i].node1, firstNr + i);
        // The last line leads back to the first node: for i = 4 the remainder (4 + 1) % 5 is 0.
        QCOMPARE(path.lines[i].node2, firstNr + (i + 1) % 5);
        if (i < 4)
            corners << path.points[i].position;
    }
    QCOMPARE(path.points[4].position, path.points[0].position);
    std::sort(corners.begin(), corners.end(), [](QPointF a, QPointF b) { return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y()); });
    // The 10 mm square less the radius of 1 mm on both sides leaves 8 mm.
    QCOMPARE(corners, (QList<QPointF>{{left, 1}, {left, 9}, {left + 8, 1}, {left + 8, 9}}));
    // The counters stand after the last path: 38 paths of 5 points and 5 lines.
    QCOMPARE(StrukturGraph::newNr(), 38u);
    QCOMPARE(StrukturNode::newNr(), 190u);
    QCOMPARE(StrukturConnection::newNr(), 190u);
}

TEST_MAIN(TestGcodeCut)
#include "tst_GcodeCut.moc"
