// ShapePathParser: the points of one shape's moves, arcs flattened.
#include "vantrell/XToGcode/ShapePathParser.h"

#include <QTest>
#include "tests/support/TestMain.h"

#include <cmath>

namespace {

QVector<ShapePathParser::Point> parse(const QStringList& texts)
{
    QVector<GcodeWordParser> lines;
    for (const QString& text : texts)
        lines.append(GcodeWordParser(text));
    ShapePathParser parser;
    parser.parse(lines);
    return parser.getPoints();
}

// The points as "x y" texts with three decimals, which keeps the tables readable.
QStringList pointTexts(const QVector<ShapePathParser::Point>& points)
{
    QStringList texts;
    for (const ShapePathParser::Point& p : points)
        texts << QString::number(double(p.x), 'f', 3) + QLatin1Char(' ') + QString::number(double(p.y), 'f', 3);
    return texts;
}

double distance(const ShapePathParser::Point& p, double x, double y)
{
    return std::hypot(double(p.x) - x, double(p.y) - y);
}

// Arc points are computed from the centre: they meet the ends up to rounding.
bool near(const ShapePathParser::Point& p, double x, double y)
{
    return distance(p, x, y) < 1e-5;
}

} // namespace

class TestShapePathParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void moves_data();
    void moves();
    void fullCircle();
    void arcUnderATenthOfARadian();
    void radiusArcSide_data();
    void radiusArcSide();
    void radiusShorterThanHalfTheChord();
    void radiusArcWithoutChord();
};

void TestShapePathParser::moves_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("points");

    QTest::newRow("feed moves add their end points")
        << QStringList{"G1 X1 Y0", "G1 X1 Y1"} << QStringList{"1.000 0.000", "1.000 1.000"};
    QTest::newRow("rapid moves only move")
        << QStringList{"G0 X5 Y5", "G1 X6"} << QStringList{"6.000 5.000"};
    QTest::newRow("a missing axis keeps its value")
        << QStringList{"G1 X2 Y3", "G1 Y4", "G1 X7"} << QStringList{"2.000 3.000", "2.000 4.000", "7.000 4.000"};
    QTest::newRow("a plunge adds the point it stands on")
        << QStringList{"G0 X3 Y4", "G1 Z-0.000"} << QStringList{"3.000 4.000"};
    QTest::newRow("a target without a G word repeats the motion")
        << QStringList{"G1 X1 Y1", "X2 Y2"} << QStringList{"1.000 1.000", "2.000 2.000"};
    QTest::newRow("nothing to repeat before the first motion") << QStringList{"X2 Y2", "Y3"} << QStringList{};
    QTest::newRow("F and M lines are skipped, targets or not")
        << QStringList{"G1 X1 Y1", "F100 X5 Y5", "M3 X9 Y9", "X2"} << QStringList{"1.000 1.000", "2.000 1.000"};
    QTest::newRow("other G codes keep the motion")
        << QStringList{"G1 X1", "G17 G90 X8", "X3"} << QStringList{"1.000 0.000", "3.000 0.000"};
    QTest::newRow("G01 is a feed move") << QStringList{"G01 X1 Y2"} << QStringList{"1.000 2.000"};
}

void TestShapePathParser::moves()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, points);
    QCOMPARE(pointTexts(parse(lines)), points);
}

void TestShapePathParser::fullCircle()
{
    // The end equals the start: trunc(10 × 2π) × (5 / 10 + 1) = 62 × 1.5 = 93 segments.
    for (const char* arc : {"G2 X0 Y0 I5 J0", "G3 X0 Y0 I5 J0"}) {
        const QVector<ShapePathParser::Point> points = parse({"G0 X0 Y0", QLatin1String(arc)});
        QCOMPARE(points.size(), 94);
        QVERIFY(near(points.first(), 0, 0));
        QVERIFY(near(points.last(), 0, 0));
        for (const ShapePathParser::Point& p : points)
            QVERIFY2(std::fabs(distance(p, 5, 0) - 5) < 1e-4, arc);
        // Clockwise passes the top first, counter-clockwise the bottom.
        QCOMPARE(points.at(23).y > 0, QByteArray(arc).startsWith("G2"));
    }
}

void TestShapePathParser::arcUnderATenthOfARadian()
{
    // 0.05 rad on a circle of radius 10 around the origin.
    QCOMPARE(pointTexts(parse({"G0 X10 Y0", "G3 X9.98750 Y0.49979 I-10 J0"})), QStringList{"9.988 0.500"});
}

void TestShapePathParser::radiusArcSide_data()
{
    QTest::addColumn<QString>("arc");
    QTest::addColumn<double>("centreY");
    QTest::addColumn<double>("radius");
    QTest::addColumn<bool>("above"); // the arc passes above the chord

    // From (0, 0) to (10, 0): the centre lies right of the chord for G2, left for G3, so the
    // arc turns through at most half a circle.
    QTest::newRow("G2, half circle") << "G2 X10 Y0 R5" << 0.0 << 5.0 << true;
    QTest::newRow("G3, half circle") << "G3 X10 Y0 R5" << 0.0 << 5.0 << false;
    QTest::newRow("G2, short arc") << "G2 X10 Y0 R10" << -std::sqrt(75.0) << 10.0 << true;
    QTest::newRow("G3, short arc") << "G3 X10 Y0 R10" << std::sqrt(75.0) << 10.0 << false;
    QTest::newRow("negative R counts as its size") << "G2 X10 Y0 R-10" << -std::sqrt(75.0) << 10.0 << true;
}

void TestShapePathParser::radiusArcSide()
{
    QFETCH(QString, arc);
    QFETCH(double, centreY);
    QFETCH(double, radius);
    QFETCH(bool, above);
    const QVector<ShapePathParser::Point> points = parse({"G0 X0 Y0", arc});
    QVERIFY(points.size() > 10);
    QVERIFY(near(points.first(), 0, 0));
    QVERIFY(near(points.last(), 10, 0));
    for (const ShapePathParser::Point& p : points) {
        QVERIFY(std::fabs(distance(p, 5, centreY) - radius) < 1e-3);
        QVERIFY(above ? p.y > -1e-3 : p.y < 1e-3);
    }
}

void TestShapePathParser::radiusShorterThanHalfTheChord()
{
    // No circle of radius 2 passes through both ends: the half circle over the chord does,
    // with trunc(10 × π) × (5 / 10 + 1) = 46.5 segments: 46 whole ones and the end point.
    const QVector<ShapePathParser::Point> points = parse({"G0 X0 Y0", "G2 X10 Y0 R2"});
    QCOMPARE(points.size(), 47);
    QVERIFY(near(points.last(), 10, 0));
    for (const ShapePathParser::Point& p : points) {
        QVERIFY(std::isfinite(p.x) && std::isfinite(p.y));
        QVERIFY(std::fabs(distance(p, 5, 0) - 5) < 1e-3);
    }
}

void TestShapePathParser::radiusArcWithoutChord()
{
    // A radius alone gives no centre when the arc ends where it starts: only the end point.
    QCOMPARE(pointTexts(parse({"G0 X1 Y1", "G2 X1 Y1 R5"})), QStringList{"1.000 1.000"});
}

TEST_APPLESS_MAIN(TestShapePathParser)
#include "tst_ShapePathParser.moc"
