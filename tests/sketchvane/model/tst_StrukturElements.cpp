/*
 * Checks points, lines and arcs of a drawing graph: their numbers, pick distances, rectangle hits,
 * sampled paths, splitting and painting. Most tests build a fresh graph through the fixture
 * helpers, which return plain pointers to elements the graph owns, then compare results with
 * values worked out by hand. Functions ending in _data supply rows to the test of the same name.
 * Numbers come from counters shared by separate graphs, so they are reset before each run and the
 * tests can name exact ones. Angles are in degrees and grow counter-clockwise on screen while y
 * grows downwards, so (0, -10) lies at 90.
 */
#include "DrawingFixture.h"
#include "ModelChecks.h"

#include "sketchvane/model/StrukturTabLine.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QTest>
#include "tests/support/TestMain.h"
#include <cfloat>
#include <cmath>

using namespace DrawingFixture;
using ModelChecks::near;

namespace {

// The direction of p seen from (0, 0), in degrees as QLineF measures it.
double directionOf(QPointF p)
{
    // The result lies between 0 and 360, so a point a hair below the positive x axis reads as
    // almost 360, not as a small negative angle. Callers comparing against 0 have to allow for
    // that.
    return QLineF(QPointF(0, 0), p).angle();
}

// Twelve significant digits, so that a failure message still shows a deviation far too small for
// the default six.
QString describe(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 12).arg(p.y(), 0, 'g', 12);
}

// Whether the element paints anything into a blank image.
bool paintsSomething(RenderObject& drawable)
{
    // RGB32 has no varying alpha, so an untouched pixel reads back as exactly qRgb(255, 255, 255).
    // The element has to lie within 40 by 40 and use a colour other than white, or it would count
    // as unpainted.
    QImage image(40, 40, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory; without the fill, leftover pixels would pass for
    // painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawable.render(&painter);
    // The painter is ended before the pixels are read, so that its drawing is complete in the
    // image.
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

// The Q_OBJECT macro sits in a .cpp file here, so the .moc include at the end is needed for the
// meta-object code. Qt Test finds the tests as private slots: a new one has to be declared in this
// section to run.
class TestStrukturElements : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so rows can't
    // shift each other's numbers.
    void init();
    void kindRecords();
    void numbering();
    void pointDistance_data();
    void pointDistance();
    void pointOutsideItsGraphIsAMiss();
    void inRect_data();
    void inRect();
    void lineDistance_data();
    void lineDistance();
    void closestPointOnArc_data();
    void closestPointOnArc();
    void arcDistance();
    void sampleArc_data();
    void sampleArc();
    void sampleArcOfADegenerateCircleEnds_data();
    void sampleArcOfADegenerateCircleEnds();
    void linePointPaths();
    void arcWalkedFromEitherEnd();
    void arcSplitPointPath_data();
    void arcSplitPointPath();
    void arcPartPointPath_data();
    void arcPartPointPath();
    void splittingALine();
    void splittingATabLine();
    void splittingAnArc_data();
    void splittingAnArc();
    void tabElementsAreDrawnOnlyWithoutATab();
};

void TestStrukturElements::init()
{
    StrukturGraph::resetDrawingCountersForTest();
}

void TestStrukturElements::kindRecords()
{
    StrukturGraph graph;
    StrukturPoint* a = addPoint(graph, 0, 0);
    auto* b = addPoint<StrukturTabPoint>(graph, 1, 0);
    const Struktur* records[] = {a, b, addLine(graph, a, b), addLine<StrukturTabLine>(graph, a, b),
                                 addArc(graph, a, b, QPointF(0.5, 0), 180)};
    // Pairs of kind and subtype, in the order of records. The tab variants give the same pair as
    // their plain forms, so these two numbers can't tell them apart; a dynamic_cast can, as in
    // splittingATabLine.
    const int expected[][2] = {{1, 4}, {1, 4}, {2, 3}, {2, 3}, {2, 5}};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(records[i]->kind, expected[i][0]);
        QCOMPARE(records[i]->subtype, expected[i][1]);
    }
    QCOMPARE(a->zLevel, 5);
    QVERIFY(a->visible);
}

void TestStrukturElements::numbering()
{
    // The "max" is the next number to hand out, not the highest in use: set to 40, two points take
    // 40 and 41 and leave it at 42.
    StrukturNode::setMaxNodeNr(40);
    StrukturGraph graph;
    StrukturPoint* a = addPoint(graph, 0, 0);
    StrukturPoint* b = addPoint(graph, 1, 0);
    QCOMPARE(a->nr, 40u);
    QCOMPARE(b->nr, 41u);
    QCOMPARE(StrukturNode::getMaxNodeNr(), 42u);
    // Loading keeps the saved number and leaves the counter alone.
    QCOMPARE(StrukturPoint(7).nr, 7u);
    QCOMPARE(StrukturNode::getMaxNodeNr(), 42u);

    // Lines and arcs draw on one connection counter, separate from the one for nodes: the line
    // takes 3, the arc 4, and the line built with a given 9 leaves the counter at 5.
    StrukturConnection::setMaxConnectionNr(3);
    QCOMPARE(addLine(graph, a, b)->nr, 3u);
    QCOMPARE(addArc(graph, a, b, QPointF(0.5, 0), 180)->nr, 4u);
    QCOMPARE(StrukturLine(9).nr, 9u);
    QCOMPARE(StrukturConnection::getMaxConnectionNr(), 5u);

    // Graphs count separately too. The unnamed graph uses up number 1 although it is gone at once,
    // while the one given 12 takes nothing from the counter, which ends at 2.
    QCOMPARE(graph.nr, 0u);
    QCOMPARE(StrukturGraph().nr, 1u);
    QCOMPARE(StrukturGraph(12).nr, 12u);
    QCOMPARE(StrukturGraph::getMaxGraphNr(), 2u);
}

void TestStrukturElements::pointDistance_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<double>("distance");
    // The point under test is (1, 2), so the offset here is (3, 4) and the distance 5.
    QTest::newRow("3-4-5") << QPointF(4, 6) << 5.0;
    // 0.1 in single precision widened back, not the double nearest 0.1.
    QTest::newRow("single precision") << QPointF(1.1, 2) << 0.100000001490116119384765625;
    QTest::newRow("on the point") << QPointF(1, 2) << 0.0;
}

void TestStrukturElements::pointDistance()
{
    QFETCH(QPointF, from);
    QFETCH(double, distance);
    StrukturGraph graph;
    StrukturPoint* point = addPoint(graph, 1, 2);
    std::shared_ptr<DistanceObject> nearest;
    // QCOMPARE on doubles allows a relative error of about 1e-12. The single precision row differs
    // from 0.1 by about 1.5e-8 of its value, so a distance computed purely in double precision
    // would not pass.
    QCOMPARE(point->getDistance(from, nearest), distance);
    QCOMPARE(nearest.get(), static_cast<DistanceObject*>(point));
    QCOMPARE(point->snapPoint, QPointF(1, 2));
    // The pick shares ownership with the graph's entry.
    QCOMPARE(graph.getNodes().at(point->nr).use_count(), 2L);
}

void TestStrukturElements::pointOutsideItsGraphIsAMiss()
{
    StrukturPoint loose(1, 2, 5, Qt::black);
    std::shared_ptr<DistanceObject> nearest;
    // The query is right on the point, where a point in a graph answers 0, so the negative result
    // can only come from its having no graph. There is no owning entry to share, and nearest stays
    // null.
    QVERIFY(loose.getDistance(QPointF(1, 2), nearest) < 0);
    QVERIFY(!nearest);
}

void TestStrukturElements::inRect_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("line");
    QTest::addColumn<bool>("arc");
    // Point (10, 0); line (10, 0)-(0, -10); arc of radius 10 around (0, 0) from (10, 0) to
    // (0, -10).
    QTest::newRow("around the first end") << QRectF(9, -1, 2, 2) << true << true << true;
    QTest::newRow("around the second end") << QRectF(-1, -11, 2, 2) << false << true << true;
    // The end (10, 0) is the rectangle's own corner, so its border counts as inside.
    QTest::newRow("edge through the first end") << QRectF(10, 0, 5, 5) << true << true << true;
    // The rectangle spans x 6 to 8 and y -8 to -6 and holds the arc's middle, about (7.07, -7.07),
    // yet the arc doesn't count as inside: its ends decide. The chord doesn't cross this
    // rectangle, so the row says nothing about a line's middle.
    QTest::newRow("the arc's middle only") << QRectF(6, -8, 2, 2) << false << false << false;
    QTest::newRow("elsewhere") << QRectF(20, 20, 5, 5) << false << false << false;
}

void TestStrukturElements::inRect()
{
    QFETCH(QRectF, rect);
    QFETCH(bool, point);
    QFETCH(bool, line);
    QFETCH(bool, arc);
    StrukturGraph graph;
    StrukturCircle* quarter = addQuarterArc(graph);
    StrukturPoint* first = StrukturPoint::of(quarter->node1);
    // The chord is built on the arc's own nodes, so all three elements are tested against the same
    // end points.
    StrukturLine* chord = addLine(graph, first, StrukturPoint::of(quarter->node2));
    QCOMPARE(first->inRect(rect), point);
    QCOMPARE(chord->inRect(rect), line);
    QCOMPARE(quarter->inRect(rect), arc);
}

void TestStrukturElements::lineDistance_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<double>("distance");
    QTest::addColumn<QPointF>("snap");
    QTest::newRow("beside the middle") << QLineF(0, 0, 10, 0) << QPointF(5, 3) << 3.0 << QPointF(5, 0);
    // The foot of the perpendicular falls on the extended line at (12, 0), past the end, so the
    // distance is -1 for a miss. The snap point is set to that foot all the same, so it must not
    // be used without checking the distance.
    QTest::newRow("beyond the end") << QLineF(0, 0, 10, 0) << QPointF(12, 1) << -1.0 << QPointF(12, 0);
    // A foot exactly on the second end is already a miss, although the point is only 1 away;
    // picking the end is left to the point element.
    QTest::newRow("foot on the end point") << QLineF(0, 0, 10, 0) << QPointF(10, 1) << -1.0 << QPointF(10, 0);
    QTest::newRow("before the start") << QLineF(0, 0, 10, 0) << QPointF(-2, -1) << -1.0 << QPointF(-2, 0);
    QTest::newRow("vertical") << QLineF(0, 0, 0, 10) << QPointF(1, 5) << 1.0 << QPointF(0, 5);
    // The foot of (0, 10) on the diagonal is (5, 5), which gives the square root of 50.
    QTest::newRow("diagonal") << QLineF(0, 0, 10, 10) << QPointF(0, 10) << 7.0710678118654755 << QPointF(5, 5);
    QTest::newRow("running backwards") << QLineF(10, 0, 0, 0) << QPointF(2, -4) << 4.0 << QPointF(2, 0);
    // No perpendicular: the snap point stays where the graph put it.
    QTest::newRow("zero length") << QLineF(3, 3, 3, 3) << QPointF(4, 4) << -1.0 << QPointF(0, 0);
}

void TestStrukturElements::lineDistance()
{
    QFETCH(QLineF, line);
    QFETCH(QPointF, from);
    QFETCH(double, distance);
    QFETCH(QPointF, snap);
    StrukturGraph graph;
    StrukturLine* segment = addLine(graph, addPoint(graph, line.x1(), line.y1()),
                                    addPoint(graph, line.x2(), line.y2()));
    std::shared_ptr<DistanceObject> nearest;
    const double measured = segment->getDistance(from, nearest);
    QVERIFY2(std::abs(measured - distance) < 1e-12, qPrintable(QString::number(measured, 'g', 17)));
    QVERIFY2(near(segment->snapPoint, snap), qPrintable(describe(segment->snapPoint)));
    // On a miss nearest has to stay null, not merely the distance negative.
    QCOMPARE(nearest.get(), distance < 0 ? nullptr : static_cast<DistanceObject*>(segment));
}

void TestStrukturElements::closestPointOnArc_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("closest");
    QTest::addColumn<double>("distance");
    const double r = 7.0710678118654755;
    // (20, -20) lies at 45 degrees and the square root of 800, about 28.28, from the centre; less
    // the radius of 10 that leaves 18.28.
    QTest::newRow("within the range") << false << QPointF(20, -20) << QPointF(r, -r) << 18.284271247461902;
    QTest::newRow("at 270 goes to the smaller angle") << false << QPointF(0, 10) << QPointF(10, 0)
                                                      << 14.142135623730951;
    // Outside the arc's range the end with the smaller angle is chosen, not the nearer one: (0,
    // -10) would be 10 away, but the answer is (10, 0) at about 22.36. Unlike a line, the arc
    // still reports a hit there.
    QTest::newRow("at 135, nearer the end, still the smaller angle") << false << QPointF(-10, -10)
                                                                      << QPointF(10, 0) << 22.360679774997898;
    // Start angle 90, span -90: the range is 0 to 90 as well.
    QTest::newRow("clockwise arc, at 200") << true << QPointF(-9.396926207859083, 3.420201433256687)
                                           << QPointF(10, 0) << 19.696155060244159;
    QTest::newRow("clockwise arc, inside") << true << QPointF(5, -5) << QPointF(r, -r)
                                           << 10 - 7.0710678118654755;
}

void TestStrukturElements::closestPointOnArc()
{
    QFETCH(bool, clockwise);
    QFETCH(QPointF, from);
    QFETCH(QPointF, closest);
    QFETCH(double, distance);
    StrukturGraph graph;
    StrukturCircle* arc = addQuarterArc(graph, clockwise);
    QVERIFY2(near(arc->closestPointOnArc(from), closest), qPrintable(describe(arc->closestPointOnArc(from))));
    std::shared_ptr<DistanceObject> nearest;
    QVERIFY(std::abs(arc->getDistance(from, nearest) - distance) < 1e-9);
    // getDistance has to leave the same point in snapPoint that closestPointOnArc returns, so the
    // pick and its marker agree.
    QVERIFY(near(arc->snapPoint, closest));
    QCOMPARE(nearest.get(), static_cast<DistanceObject*>(arc));
}

void TestStrukturElements::arcDistance()
{
    // An arc with angles far beyond a turn (as a damaged file may hold) is still answered at once.
    StrukturGraph graph;
    StrukturCircle* arc = addArc(graph, addPoint(graph, 10, 0), addPoint(graph, 0, -10), QPointF(0, 0), 90);
    // At 1e300 neighbouring doubles are much more than 360 apart, so taking off one turn leaves
    // the value unchanged. A loop that brings the angle into range by steps of 360 would never
    // end.
    arc->set(QPointF(0, 0), QPointF(10, 0), 1e300);
    const QPointF closest = arc->closestPointOnArc(QPointF(0, 10));
    QVERIFY(std::isfinite(closest.x()) && std::isfinite(closest.y()));
}

void TestStrukturElements::sampleArc_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("lastAngle");
    // The step is the smaller of 3.6 degrees and a length of 1 along the arc. At radius 10, 3.6
    // degrees is only about 0.63 long and wins: 100 points from 0 to 356.4, without repeating the
    // start at 360.
    QTest::newRow("full circle of radius 10: 3.6 degrees apart") << 10.0 << 0.0 << 360.0 << 100 << 356.4;
    // At radius 50 the length decides: the circumference is about 314.16, so the points sit at
    // lengths 0 to 314, which makes 315.
    QTest::newRow("full circle of radius 50: 1 mm apart") << 50.0 << 0.0 << 360.0 << 315 << 314 * 360 / (100 * M_PI);
    // 90 / 3.6 gives 25 steps and so 26 points, with the last one practically on the end.
    QTest::newRow("quarter of radius 10") << 10.0 << 0.0 << 90.0 << 26 << 90.0;
    QTest::newRow("clockwise quarter") << 10.0 << 90.0 << -90.0 << 26 << 0.0;
    QTest::newRow("zero span") << 10.0 << 30.0 << 0.0 << 0 << 0.0;
}

void TestStrukturElements::sampleArc()
{
    QFETCH(double, radius);
    QFETCH(double, start);
    QFETCH(double, span);
    QFETCH(int, count);
    QFETCH(double, lastAngle);
    StrukturGraph graph;
    // The arc itself spans a quarter in every row; start and span are passed to sampleArc, so even
    // a full circle can be sampled from it.
    StrukturCircle* arc = addArc(graph, addPoint(graph, radius, 0), addPoint(graph, 0, -radius),
                                 QPointF(0, 0), 90);
    const QVector<QPointF> points = arc->sampleArc(start, span);
    QCOMPARE(points.size(), count);
    if (count == 0)
        return;
    // The sine is negated because y grows downwards.
    QVERIFY(near(points.first(), QPointF(radius * std::cos(start * M_PI / 180), -radius * std::sin(start * M_PI / 180))));
    // The remainder folds a difference of nearly 360 to nearly 0. The clockwise quarter needs
    // this, as its last point may read as 359.99 instead of 0.
    QVERIFY2(std::abs(std::remainder(directionOf(points.last()) - lastAngle, 360.0)) < 1e-3,
             qPrintable(QString::number(directionOf(points.last()), 'g', 12)));
    for (const QPointF& point : points)
        QVERIFY(std::abs(QLineF(QPointF(0, 0), point).length() - radius) < 1e-9);
}

void TestStrukturElements::sampleArcOfADegenerateCircleEnds_data()
{
    // A step of fixed length along the arc is an angle of length / radius: infinite for radius 0,
    // zero for an infinite radius, and so small for DBL_MAX that a loop over 90 degrees would
    // practically never finish. Not-a-number makes every comparison false.
    QTest::addColumn<double>("radius");
    QTest::newRow("radius 0") << 0.0;
    QTest::newRow("radius DBL_MAX") << DBL_MAX;
    QTest::newRow("radius not a number") << std::nan("");
    QTest::newRow("infinite radius") << HUGE_VAL;
}

void TestStrukturElements::sampleArcOfADegenerateCircleEnds()
{
    QFETCH(double, radius);
    StrukturGraph graph;
    StrukturCircle* arc = addArc(graph, addPoint(graph, 10, 0), addPoint(graph, 0, -10), QPointF(0, 0), 90);
    QDomDocument document;
    // The radius goes in through loading, which takes it from its own attribute and so can bring
    // in a value that doesn't fit the end points. The nodes are named by their numbers.
    QDomElement element = document.createElement(QStringLiteral("StrukturCircle"));
    element.setAttribute(QStringLiteral("radius"), radius);
    element.setAttribute(QStringLiteral("node1_nr"), arc->node1->nr);
    element.setAttribute(QStringLiteral("node2_nr"), arc->node2->nr);
    element.setAttribute(QStringLiteral("sx"), 10);
    element.setAttribute(QStringLiteral("ey"), -10);
    element.setAttribute(QStringLiteral("e_a"), 90);
    element.setAttribute(QStringLiteral("sp_a"), 90);
    QVERIFY(arc->loadFromXML(element));
    // Such a radius gives the single starting point instead of an endless or empty path, while a
    // zero span still gives none.
    QCOMPARE(arc->sampleArc(0, 90).size(), 1);
    QCOMPARE(arc->asPointPath(arc->node1).size(), 1);
    QCOMPARE(arc->sampleArc(0, 0).size(), 0);
}

void TestStrukturElements::linePointPaths()
{
    StrukturGraph graph;
    StrukturPoint* a = addPoint(graph, 1, 2);
    StrukturPoint* b = addPoint(graph, 7, 5);
    StrukturLine* line = addLine(graph, a, b);
    // A path holds the point it begins at but not the one it leads to. For a line that leaves one
    // point, chosen by the node passed in; a node that isn't one of its ends gives an empty path.
    QCOMPARE(line->asPointPath(a), QVector<QPointF>{QPointF(1, 2)});
    QCOMPARE(line->asPointPath(b), QVector<QPointF>{QPointF(7, 5)});
    QVERIFY(line->asPointPath(addPoint(graph, 0, 0)).isEmpty());
    // With true the path runs from the node to the split point and so begins at the node; with
    // false it runs from the split point to the node and begins at (3, 3).
    QCOMPARE(line->asSplitPointPath(QPointF(3, 3), a, true), QVector<QPointF>{QPointF(1, 2)});
    QCOMPARE(line->asSplitPointPath(QPointF(3, 3), b, true), QVector<QPointF>{QPointF(7, 5)});
    QCOMPARE(line->asSplitPointPath(QPointF(3, 3), a, false), QVector<QPointF>{QPointF(3, 3)});
    QCOMPARE(line->asPartPointPath(QPointF(3, 3), QPointF(5, 4)), QVector<QPointF>{QPointF(3, 3)});
}

void TestStrukturElements::arcWalkedFromEitherEnd()
{
    StrukturGraph graph;
    StrukturCircle* arc = addQuarterArc(graph);
    // 3.6 degree steps; after 25 steps the summed angle is just below 90, so 26 points, the last
    // on the end point to within rounding.
    const QVector<QPointF> forward = arc->asPointPath(arc->node1);
    QCOMPARE(forward.size(), 26);
    QCOMPARE(forward.first(), QPointF(10, 0));
    // One step of 3.6 degrees from node1: (10 cos 3.6, -10 sin 3.6). Walked from node2, the second
    // point lies at 86.4 degrees instead.
    QVERIFY(near(forward[1], QPointF(9.980267284282716, -0.6279051952931337)));
    QVERIFY(near(forward.last(), QPointF(0, -10), 1e-6));

    const QVector<QPointF> backward = arc->asPointPath(arc->node2);
    QCOMPARE(backward.size(), 26);
    QVERIFY(near(backward.first(), QPointF(0, -10)));
    QVERIFY(near(backward[1], QPointF(0.6279051952931337, -9.980267284282716)));
    QVERIFY(near(backward.last(), QPointF(10, 0), 1e-6));

    StrukturGraph other;
    // This node sits exactly on the arc's start but belongs to another graph. Ends are matched by
    // node, not by position.
    QVERIFY(arc->asPointPath(addPoint(other, 10, 0)).isEmpty());
}

void TestStrukturElements::arcSplitPointPath_data()
{
    QTest::addColumn<bool>("clockwiseArc");
    QTest::addColumn<bool>("fromNode1");
    QTest::addColumn<bool>("towards");
    QTest::addColumn<double>("firstAngle");
    QTest::addColumn<double>("lastAngle");
    // The quarter between 0 and 90 degrees, split at 45; 13 points 3.6 degrees apart.
    QTest::newRow("ccw, node1 towards") << false << true << true << 0.0 << 43.2;
    QTest::newRow("ccw, node2 towards") << false << false << true << 90.0 << 46.8;
    QTest::newRow("ccw, node1 away") << false << true << false << 45.0 << 1.8;
    QTest::newRow("ccw, node2 away") << false << false << false << 45.0 << 88.2;
    // Clockwise from 90 (node1) to 0 (node2).
    QTest::newRow("cw, node1 towards") << true << true << true << 90.0 << 46.8;
    QTest::newRow("cw, node2 towards") << true << false << true << 0.0 << 43.2;
    QTest::newRow("cw, node1 away") << true << true << false << 45.0 << 88.2;
    QTest::newRow("cw, node2 away") << true << false << false << 45.0 << 1.8;
}

void TestStrukturElements::arcSplitPointPath()
{
    QFETCH(bool, clockwiseArc);
    QFETCH(bool, fromNode1);
    QFETCH(bool, towards);
    QFETCH(double, firstAngle);
    QFETCH(double, lastAngle);
    StrukturGraph graph;
    StrukturCircle* arc = addQuarterArc(graph, clockwiseArc);
    const QPointF middle(7.0710678118654755, -7.0710678118654755);
    const QVector<QPointF> points = arc->asSplitPointPath(middle, fromNode1 ? arc->node1 : arc->node2, towards);
    QCOMPARE(points.size(), 13);
    // There is no folding at 360 here, so for the rows starting at 0 the first point must not come
    // out even slightly below the axis.
    QVERIFY2(std::abs(directionOf(points.first()) - firstAngle) < 1e-6, qPrintable(describe(points.first())));
    QVERIFY2(std::abs(directionOf(points.last()) - lastAngle) < 1e-6,
             qPrintable(QString::number(directionOf(points.last()))));
}

void TestStrukturElements::arcPartPointPath_data()
{
    QTest::addColumn<bool>("clockwiseArc");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("lastAngle");
    // 70 degrees between the two points: 20 points 3.6 degrees apart, staying on the arc.
    QTest::newRow("ccw arc, forwards") << false << 10.0 << 80.0 << 78.4;
    QTest::newRow("ccw arc, backwards") << false << 80.0 << 10.0 << 11.6;
    QTest::newRow("cw arc, along it") << true << 80.0 << 10.0 << 11.6;
    QTest::newRow("cw arc, against it") << true << 10.0 << 80.0 << 78.4;
}

void TestStrukturElements::arcPartPointPath()
{
    QFETCH(bool, clockwiseArc);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, lastAngle);
    StrukturGraph graph;
    StrukturCircle* arc = addQuarterArc(graph, clockwiseArc);
    const auto onArc = [](double angle) {
        return QPointF(10 * std::cos(angle * M_PI / 180), -10 * std::sin(angle * M_PI / 180));
    };
    const QVector<QPointF> points = arc->asPartPointPath(onArc(from), onArc(to));
    QCOMPARE(points.size(), 20);
    QVERIFY(near(points.first(), onArc(from)));
    QVERIFY2(std::abs(directionOf(points.last()) - lastAngle) < 1e-6,
             qPrintable(QString::number(directionOf(points.last()))));
    // Going round the other way would take 290 degrees and leave the quarter, so the order of the
    // two points decides the direction, not that of the arc.
    for (const QPointF& point : points)
        QVERIFY(directionOf(point) > 9.99 && directionOf(point) < 80.01);
}

void TestStrukturElements::splittingALine()
{
    StrukturGraph graph;
    StrukturPoint* a = addPoint(graph, 0, 0);
    StrukturPoint* b = addPoint(graph, 10, 0);
    StrukturLine* red = addLine(graph, a, b, Qt::red);
    // The split takes the line out of the graph that owns it, so its number is saved first and red
    // isn't used afterwards.
    const uint32_t redNr = red->nr;
    const std::shared_ptr<Node> split = graph.splitConnectionAt(red, QPointF(4, 1));
    QVERIFY(split);
    StrukturPoint* point = StrukturPoint::of(split.get());
    QCOMPARE(point->position(), QPointF(4, 1)); // exactly the given point, beside the line
    QCOMPARE(point->size(), 5.0);
    QCOMPARE(point->pen.color(), QColor(Qt::black));
    // The two ends have numbers 0 and 1, so the new point gets 2. Likewise the old line was
    // connection 0 and its halves are 1 and 2.
    QCOMPARE(point->nr, 2u);
    QCOMPARE(graph.getNodes().size(), size_t(3));
    QCOMPARE(graph.getConnections().count(redNr), size_t(0));
    QCOMPARE(graph.getConnections().size(), size_t(2));
    const auto* first = dynamic_cast<StrukturLine*>(graph.getConnections().at(1).get());
    const auto* second = dynamic_cast<StrukturLine*>(graph.getConnections().at(2).get());
    QVERIFY(first && second);
    QCOMPARE(first->line(), QLineF(0, 0, 4, 1));
    QCOMPARE(second->line(), QLineF(4, 1, 10, 0));
    QCOMPARE(first->node1, a);
    QCOMPARE(first->node2, split.get());
    QCOMPARE(second->node2, b);
    // The halves don't take over the red of the line they replace.
    QCOMPARE(first->pen.color(), QColor(Qt::black));
    QCOMPARE(second->pen.color(), QColor(Qt::black));
    // The old line must also be gone from the end point's own list; were it left there, a would
    // count two connections.
    QCOMPARE(a->connections.size(), size_t(1));
    QCOMPARE(point->connections.size(), size_t(2));
    QVERIFY(graph.testAllConnected(a));
}

void TestStrukturElements::splittingATabLine()
{
    StrukturGraph graph;
    // Three different colours, to show where the new elements get theirs: it is the blue of the
    // first end, not the line's red or the second end's green.
    auto* a = addPoint<StrukturTabPoint>(graph, 0, 0, Qt::blue);
    auto* b = addPoint<StrukturTabPoint>(graph, 10, 0, Qt::green);
    auto* tab = addLine<StrukturTabLine>(graph, a, b, Qt::red);
    tab->tabHeight = 2;
    const std::shared_ptr<Node> split = graph.splitConnectionAt(tab, QPointF(6, 0));
    // Splitting a tab line yields a tab point and tab lines, not the plain types. The cast gives
    // null if the type is lost.
    auto* point = dynamic_cast<StrukturTabPoint*>(StrukturPoint::of(split.get()));
    QVERIFY(point);
    QCOMPARE(point->size(), 3.0);
    QCOMPARE(point->pen.color(), QColor(Qt::blue));
    QCOMPARE(point->tabHeight, 0.0);
    QCOMPARE(graph.getConnections().size(), size_t(2));
    for (const auto& entry : graph.getConnections()) {
        auto* line = dynamic_cast<StrukturTabLine*>(entry.second.get());
        QVERIFY(line);
        QCOMPARE(line->pen.color(), QColor(Qt::blue));
        // The height of 2 isn't passed on to the halves.
        QCOMPARE(line->tabHeight, 0.0);
    }
}

void TestStrukturElements::splittingAnArc_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<double>("firstSpan");
    QTest::addColumn<double>("secondSpan");
    QTest::newRow("counter-clockwise") << false << 45.0 << 45.0;
    QTest::newRow("clockwise") << true << -45.0 << -45.0;
}

void TestStrukturElements::splittingAnArc()
{
    QFETCH(bool, clockwise);
    QFETCH(double, firstSpan);
    QFETCH(double, secondSpan);
    StrukturGraph graph;
    StrukturCircle* arc = addQuarterArc(graph, clockwise);
    // Both ends are noted before the split, since the arc is replaced by it while the end nodes
    // live on in the graph.
    Node* start = arc->node1;
    Node* end = arc->node2;
    // The point is taken onto the arc.
    const std::shared_ptr<Node> split = graph.splitConnectionAt(arc, QPointF(20, -20));
    QVERIFY(split);
    const QPointF middle(7.0710678118654755, -7.0710678118654755);
    QVERIFY(near(StrukturPoint::of(split.get())->position(), middle));
    QCOMPARE(graph.getConnections().size(), size_t(2));
    // The connections are ordered by number, so the first entry is the half made first, from the
    // start to the split point, and the last one is the other half.
    const auto* first = dynamic_cast<StrukturCircle*>(graph.getConnections().begin()->second.get());
    const auto* second = dynamic_cast<StrukturCircle*>(graph.getConnections().rbegin()->second.get());
    QVERIFY(first && second);
    QCOMPARE(first->node1, start);
    QCOMPARE(first->node2, split.get());
    QCOMPARE(second->node1, split.get());
    QCOMPARE(second->node2, end);
    QCOMPARE(first->center(), QPointF(0, 0));
    QCOMPARE(second->center(), QPointF(0, 0));
    // Each half keeps the sign of the whole span, so a clockwise arc of -90 becomes two of -45 and
    // not one that runs the long way round.
    QVERIFY(std::abs(first->span() - firstSpan) < 1e-9);
    QVERIFY(std::abs(second->span() - secondSpan) < 1e-9);
    QCOMPARE(first->startPoint(), StrukturPoint::of(start)->position());
    QVERIFY(near(second->endPoint(), StrukturPoint::of(end)->position()));
    QCOMPARE(first->pen.color(), QColor(Qt::black));
}

void TestStrukturElements::tabElementsAreDrawnOnlyWithoutATab()
{
    StrukturGraph graph;
    auto* a = addPoint<StrukturTabPoint>(graph, 10, 10);
    auto* b = addPoint<StrukturTabPoint>(graph, 30, 30);
    auto* line = addLine<StrukturTabLine>(graph, a, b);
    QVERIFY(paintsSomething(*a));
    QVERIFY(paintsSomething(*line));
    a->tabHeight = 2.0;
    line->tabHeight = 2.0;
    QVERIFY(!paintsSomething(*a));
    QVERIFY(!paintsSomething(*line));
    // Not-a-number fails every ordered comparison, so a check that skips painting only when the
    // height is above 0 would still paint here.
    a->tabHeight = std::nan("");
    QVERIFY(!paintsSomething(*a));
    // The height belongs to each element: b has none set and is still drawn, although a and the
    // line joining them are not.
    QVERIFY(paintsSomething(*b));
}

TEST_MAIN(TestStrukturElements)
#include "tst_StrukturElements.moc"
