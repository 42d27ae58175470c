/*
 * Checks the geometry of an arc held as centre, start point and signed span, by setting it in
 * different ways and reading back the radius, angles, end point and rectangles derived from it.
 * The cases share one convention: y grows down the screen, angles are in degrees from the positive
 * x axis, and positive spans run counter-clockwise as seen, so 90 degrees on a circle of radius 10
 * around (0, 0) is (0, -10). Qt Test runs a function ending in _data first and then its partner
 * once per row. The tests build their own arcs and do not depend on one another's order.
 */
#include "ModelChecks.h"
#include "sketchvane/model/RCircle.h"

#include <QLoggingCategory>
#include <QTest>
#include "tests/support/TestMain.h"
#include <cfloat>

using ModelChecks::near;

class TestRCircle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sixteenthsTruncateTowardZero_data();
    void sixteenthsTruncateTowardZero();
    void setRunsCounterClockwiseOnTheScreen_data();
    void setRunsCounterClockwiseOnTheScreen();
    void setFromAngles();
    void setClockwiseAndCounterClockwise_data();
    void setClockwiseAndCounterClockwise();
    void setFromStartEnd_data();
    void setFromStartEnd();
    void setFromStartEndWithoutACircle_data();
    void setFromStartEndWithoutACircle();
    void setFromPoints_data();
    void setFromPoints();
    void setFromPointsOnOneLine();
    void copyGeometry();
    void arcBoundingRect_data();
    void arcBoundingRect();
    void colouredPen();
};

void TestRCircle::sixteenthsTruncateTowardZero_data()
{
    // Column names and types have to match the QFETCH lines of the partner function, and streamed
    // values must have the exact column type. That is why whole angles are written as 90.0 in
    // these tables.
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("span16");
    QTest::newRow("90.7") << 90.7 << 1451;
    // -90.7 * 16 is -1451.2, which truncates to -1451; rounding down would give -1452.
    QTest::newRow("-90.7") << -90.7 << -1451;
    // 0.06 * 16 is 0.96, so rounding to nearest would give 1 here. An arc this short has no span
    // left in sixteenths.
    QTest::newRow("0.06 below one sixteenth") << 0.06 << 0;
    QTest::newRow("-360") << -360.0 << -5760;
}

void TestRCircle::sixteenthsTruncateTowardZero()
{
    QFETCH(double, span);
    QFETCH(int, span16);
    RCircle arc;
    arc.set(QPointF(0, 0), QPointF(0, -10), span); // starts at 90 degrees
    QCOMPARE(arc.spanAngle16(), span16);
    QCOMPARE(arc.startAngle16(), 1440);
    // Only the value in sixteenths loses its fraction; span() still gives the degrees as they were
    // set.
    QCOMPARE(arc.span(), span);
}

void TestRCircle::setRunsCounterClockwiseOnTheScreen_data()
{
    QTest::addColumn<QPointF>("center");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<double>("span");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("startAngle");
    QTest::newRow("quarter up the screen") << QPointF(0, 0) << QPointF(10, 0) << 90.0
                                           << QPointF(0, -10) << 0.0;
    QTest::newRow("quarter clockwise") << QPointF(0, 0) << QPointF(10, 0) << -90.0
                                       << QPointF(0, 10) << 0.0;
    QTest::newRow("half from the left") << QPointF(5, 5) << QPointF(0, 5) << 180.0
                                        << QPointF(10, 5) << 180.0;
    // The radius is 3 and the start lies straight above the centre, at 90 degrees. A quarter more
    // leads to 180 degrees, which is (1 - 3, 2) = (-2, 2).
    QTest::newRow("from the top, off centre") << QPointF(1, 2) << QPointF(1, -1) << 90.0
                                              << QPointF(-2, 2) << 90.0;
}

void TestRCircle::setRunsCounterClockwiseOnTheScreen()
{
    QFETCH(QPointF, center);
    QFETCH(QPointF, start);
    QFETCH(double, span);
    QFETCH(QPointF, end);
    QFETCH(double, startAngle);
    RCircle arc;
    arc.set(center, start, span);
    QVERIFY2(near(arc.endPoint(), end), qPrintable(QString("end (%1, %2)")
                                                      .arg(arc.endPoint().x()).arg(arc.endPoint().y())));
    QCOMPARE(arc.getStartAngle(), startAngle);
    // The end angle is not brought back into 0 to 360: the clockwise quarter ends at -90 and the
    // half from the left at 180 + 180 = 360.
    QCOMPARE(arc.getEndAngle(), startAngle + span);
    QCOMPARE(arc.getSpanAngle(), span);
    const double radius = QLineF(center, start).length();
    QCOMPARE(arc.radius(), radius);
    // rect() is the square around the whole circle, whatever the span; arcBoundingRect() is the
    // one that follows the drawn part.
    QCOMPARE(arc.rect(), QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius));
    QCOMPARE(arc.center(), center);
    QCOMPARE(arc.startPoint(), start);
}

void TestRCircle::setFromAngles()
{
    RCircle arc;
    // The arguments are centre, radius, start angle and end angle. The span is the difference 270
    // - 90 = 180, and with y pointing down 90 degrees is the upper point (3, 4 - 2).
    arc.setFromAngles(QPointF(3, 4), 2, 90, 270);
    QVERIFY(near(arc.startPoint(), QPointF(3, 2)));
    QVERIFY(near(arc.endPoint(), QPointF(3, 6)));
    QCOMPARE(arc.span(), 180.0);
    QCOMPARE(arc.radius(), 2.0);
}

void TestRCircle::setClockwiseAndCounterClockwise_data()
{
    QTest::addColumn<bool>("clockwise");
    // The point handed in, which need not lie on the circle; the endPoint column holds where the
    // arc really ends.
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("span");
    QTest::addColumn<QPointF>("endPoint");
    // Centre (0, 0), start (10, 0) at 0 degrees; the end's direction matters, not its distance.
    QTest::newRow("ccw to 90") << false << QPointF(0, -3) << 90.0 << QPointF(0, -10);
    // Counter-clockwise the turn would be 90, so clockwise it is 90 - 360 = -270. Both directions
    // reach the same end point.
    QTest::newRow("cw to 90 goes the long way") << true << QPointF(0, -3) << -270.0 << QPointF(0, -10);
    QTest::newRow("cw to 270") << true << QPointF(0, 20) << -90.0 << QPointF(0, 10);
    QTest::newRow("ccw to 270 goes the long way") << false << QPointF(0, 20) << 270.0 << QPointF(0, 10);
    // Equal directions give a span of 0 in both senses, not a full turn of 360 or -360.
    QTest::newRow("cw same angle is no turn") << true << QPointF(4, 0) << 0.0 << QPointF(10, 0);
    QTest::newRow("ccw same angle is no turn") << false << QPointF(10, 0) << 0.0 << QPointF(10, 0);
}

void TestRCircle::setClockwiseAndCounterClockwise()
{
    QFETCH(bool, clockwise);
    QFETCH(QPointF, end);
    QFETCH(double, span);
    QFETCH(QPointF, endPoint);
    RCircle arc;
    if (clockwise)
        arc.setClockwise(QPointF(0, 0), QPointF(10, 0), end);
    else
        arc.setCounterClockwise(QPointF(0, 0), QPointF(10, 0), end);
    QCOMPARE(arc.span(), span);
    QCOMPARE(arc.spanAngle16(), int(span * 16));
    QVERIFY(near(arc.endPoint(), endPoint));
    QCOMPARE(arc.startPoint(), QPointF(10, 0));
    // The start point alone sets the radius: ends at distance 3, 4 or 20 from the centre leave it
    // at 10.
    QCOMPARE(arc.radius(), 10.0);
}

void TestRCircle::setFromStartEnd_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("span");
    QTest::addColumn<QPointF>("center");
    // The span that remains once whole turns are dropped, with its sign kept.
    QTest::addColumn<double>("usedSpan");
    QTest::newRow("half circle") << QPointF(0, 0) << QPointF(10, 0) << 180.0 << QPointF(5, 0) << 180.0;
    // Counter-clockwise on the screen from (0, 0) to (10, 0) bows down the screen: the centre lies
    // above the chord.
    QTest::newRow("quarter ccw") << QPointF(0, 0) << QPointF(10, 0) << 90.0 << QPointF(5, -5) << 90.0;
    QTest::newRow("quarter cw") << QPointF(0, 0) << QPointF(10, 0) << -90.0 << QPointF(5, 5) << -90.0;
    // The centre lies half the chord / tan(span / 2) away from the chord. For 90 that is 5 / tan
    // 45 = 5 on one side, for 270 it is 5 / tan 135 = -5, hence the same centre as the clockwise
    // quarter.
    QTest::newRow("three quarters ccw") << QPointF(0, 0) << QPointF(10, 0) << 270.0 << QPointF(5, 5)
                                        << 270.0;
    // 400 - 360 = 40, and the centre is 5 / tan 20 = 13.737 from the middle of the chord at (0,
    // -5).
    QTest::newRow("400 acts as 40") << QPointF(0, 0) << QPointF(0, -10) << 400.0
                                    << QPointF(-13.737387097273, -5) << 40.0;
    QTest::newRow("-400 acts as -40") << QPointF(0, 0) << QPointF(0, -10) << -400.0
                                      << QPointF(13.737387097273, -5) << -40.0;
}

void TestRCircle::setFromStartEnd()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(double, span);
    QFETCH(QPointF, center);
    QFETCH(double, usedSpan);
    RCircle arc;
    const QPointF chosen = arc.setFromStartEnd(start, end, span);
    // The centre comes out of trigonometry, so it is held to an absolute tolerance. The message
    // prints 15 digits because a miss can be too small to see in the default 6.
    QVERIFY2(std::abs(chosen.x() - center.x()) < 1e-9 && std::abs(chosen.y() - center.y()) < 1e-9,
             qPrintable(QString("centre (%1, %2)").arg(chosen.x(), 0, 'g', 15).arg(chosen.y(), 0, 'g', 15)));
    QCOMPARE(arc.center(), chosen);
    QCOMPARE(arc.span(), usedSpan);
    QCOMPARE(arc.startPoint(), start);
    // The end point has to come back to the one passed in, which ties the chosen centre and the
    // used span together.
    QVERIFY(near(arc.endPoint(), end));
}

void TestRCircle::setFromStartEndWithoutACircle_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("span");
    QTest::newRow("zero span") << QPointF(0, 0) << QPointF(10, 0) << 0.0;
    // 720 is two whole turns, so nothing is left and the row ends up like the zero span.
    QTest::newRow("whole turns only") << QPointF(0, 0) << QPointF(10, 0) << 720.0;
    QTest::newRow("start is end") << QPointF(3, 3) << QPointF(3, 3) << 90.0;
}

void TestRCircle::setFromStartEndWithoutACircle()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(double, span);
    RCircle arc;
    // A known arc is set first so that a change would be noticed. Its centre (1, 1) also differs
    // from the (0, 0) returned when no circle fits, and the checks after the call show that
    // centre, start, span and radius all stay as they were.
    arc.set(QPointF(1, 1), QPointF(2, 1), 45);
    QCOMPARE(arc.setFromStartEnd(start, end, span), QPointF(0, 0));
    QCOMPARE(arc.center(), QPointF(1, 1));
    QCOMPARE(arc.startPoint(), QPointF(2, 1));
    QCOMPARE(arc.span(), 45.0);
    QCOMPARE(arc.radius(), 1.0);
}

void TestRCircle::setFromPoints_data()
{
    QTest::addColumn<QPointF>("through");
    // The tail of the debug message that setFromPoints logs; it tells which of its two cases was
    // taken.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("span");
    // Start (10, 0) at 0 degrees and end (0, -10) at 90 on the circle of radius 10 around (0, 0).
    QTest::newRow("through between, counter-clockwise")
        << QPointF(7.0710678118654755, -7.0710678118654755) << "mode 1" << 90.0;
    // (-10, 0) sits at 180 degrees, outside the counter-clockwise stretch from 0 to 90. The arc
    // therefore runs the other way, 90 - 360 = -270, and passes it.
    QTest::newRow("through on the other side") << QPointF(-10, 0) << "mode 2" << -270.0;
}

void TestRCircle::setFromPoints()
{
    QFETCH(QPointF, through);
    QFETCH(QString, mode);
    QFETCH(double, span);
    QLoggingCategory::setFilterRules(QStringLiteral("sketchvane.model.debug=true"));
    // ignoreMessage is a check in itself: the test fails if exactly this message does not arrive.
    // For that the debug output of the category has to be switched on first.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("RCircle::setFromPoints " + mode));
    RCircle arc;
    arc.setFromPoints(QPointF(10, 0), QPointF(0, -10), through);
    // Filter rules hold for the whole process. They are reset before the checks because a failing
    // QVERIFY returns from the function at once.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(near(arc.center(), QPointF(0, 0)));
    QVERIFY(std::abs(arc.radius() - 10) < 1e-9);
    QVERIFY(std::abs(arc.span() - span) < 1e-9);
    QCOMPARE(arc.getStartAngle(), 0.0);
    // The end point is the one passed in, while centre, radius and span are calculated from the
    // three points and get a tolerance.
    QCOMPARE(arc.endPoint(), QPointF(0, -10));
    QCOMPARE(arc.startPoint(), QPointF(10, 0));
}

void TestRCircle::setFromPointsOnOneLine()
{
    RCircle arc;
    // No finite circle passes through three points on one line. The arc then takes the midpoint of
    // start and end, (5, 0), as its centre and the largest double as its radius.
    arc.setFromPoints(QPointF(0, 0), QPointF(10, 0), QPointF(4, 0));
    QCOMPARE(arc.center(), QPointF(5, 0));
    QCOMPARE(arc.radius(), DBL_MAX);
    // Start at 180 degrees from the midpoint, end at 0 (+360), through at 180: not strictly
    // between, so the arc runs the other way.
    QCOMPARE(arc.span(), -180.0);
}

void TestRCircle::copyGeometry()
{
    // Start minus centre is (3, 4), which gives the radius 5. The span of -123.4 * 16 = -1974.4
    // truncates to -1974 in sixteenths.
    RCircle source(QPointF(2, 3), QPointF(5, 7), -123.4, Qt::red);
    RCircle copy(Qt::blue);
    copy.copyGeometry(source);
    QCOMPARE(copy.span(), source.span());
    QCOMPARE(copy.center(), source.center());
    QCOMPARE(copy.startPoint(), source.startPoint());
    QCOMPARE(copy.endPoint(), source.endPoint());
    QCOMPARE(copy.radius(), 5.0);
    QCOMPARE(copy.rect(), source.rect());
    QCOMPARE(copy.getStartAngle(), source.getStartAngle());
    QCOMPARE(copy.getEndAngle(), source.getEndAngle());
    QCOMPARE(copy.startAngle16(), source.startAngle16());
    QCOMPARE(copy.spanAngle16(), -1974);
    // Only the geometry is taken over; the copy keeps its own pen.
    QCOMPARE(copy.pen.color(), QColor(Qt::blue));
}

void TestRCircle::arcBoundingRect_data()
{
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<double>("endAngle");
    QTest::addColumn<QRectF>("bounds");
    // Centre (0, 0), radius 10.
    QTest::newRow("0 to 90") << 0.0 << 90.0 << QRectF(QPointF(0, -10), QPointF(10, 0));
    // Both ends have x = 10 * cos 10 = 9.848, so a box around the ends alone would have no width.
    // The right edge of 10 comes from passing 360 degrees, the same point as 0.
    QTest::newRow("350 to 370 passes 360") << 350.0 << 370.0
                                           << QRectF(QPointF(9.8480775301220806, -1.7364817766693041),
                                                     QPointF(10, 1.7364817766693041));
    // With the end angle below the start the span is -180, and the arc passes (10, 0) on its way.
    // The left edge stays at 0 because 180 degrees is never reached.
    QTest::newRow("90 back to -90 clockwise passes 0") << 90.0 << -90.0
                                                       << QRectF(QPointF(0, -10), QPointF(10, 10));
    // The top edge comes from the extreme point at 90 degrees, the other three edges from the two
    // ends.
    QTest::newRow("45 to 135 passes the top") << 45.0 << 135.0
                                              << QRectF(QPointF(-7.0710678118654755, -10),
                                                        QPointF(7.0710678118654755, -7.0710678118654755));
    // Start and end are the same point (10, 0), so the box comes from the four extreme points.
    QTest::newRow("full turn") << 0.0 << 360.0 << QRectF(QPointF(-10, -10), QPointF(10, 10));
}

void TestRCircle::arcBoundingRect()
{
    QFETCH(double, startAngle);
    QFETCH(double, endAngle);
    QFETCH(QRectF, bounds);
    RCircle arc;
    arc.setFromAngles(QPointF(0, 0), 10, startAngle, endAngle);
    const QRectF rect = arc.arcBoundingRect();
    // Edges are compared with an absolute tolerance, since several are expected to be 0, where a
    // relative comparison of doubles does not work.
    QVERIFY2(std::abs(rect.left() - bounds.left()) < 1e-9 && std::abs(rect.top() - bounds.top()) < 1e-9
                 && std::abs(rect.right() - bounds.right()) < 1e-9
                 && std::abs(rect.bottom() - bounds.bottom()) < 1e-9,
             qPrintable(QString("(%1, %2) - (%3, %4)").arg(rect.left()).arg(rect.top())
                            .arg(rect.right()).arg(rect.bottom())));
}

void TestRCircle::colouredPen()
{
    const RCircle arc(Qt::green);
    QCOMPARE(arc.pen.color(), QColor(Qt::green));
    QCOMPARE(arc.pen.brush(), QBrush(Qt::green));
    QCOMPARE(arc.pen.widthF(), 2.0);
    QCOMPARE(arc.pen.style(), Qt::SolidLine);
    QCOMPARE(arc.pen.capStyle(), Qt::RoundCap);
    QCOMPARE(arc.pen.joinStyle(), Qt::RoundJoin);
    // An arc built from a colour alone has no geometry yet: radius 0 and a null rectangle until
    // one of the setters runs.
    QCOMPARE(arc.radius(), 0.0);
    QVERIFY(arc.rect().isNull());
}

TEST_GUILESS_MAIN(TestRCircle)
#include "tst_RCircle.moc"
