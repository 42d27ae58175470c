/*
 * Feeds G-code programs to a path geometry and checks the vertex buffer, the bounding corners and
 * the extents that come out. The cases go through build, which parses the lines and sets them on a
 * new geometry, and mostly through vertices, which turns the buffer's bytes back into points.
 * G-code X and Z become scene x and y, and Y becomes -z, so Y20 shows up as z -20. The path opens
 * with an extra start vertex, and once it has more than ten vertices the first three are left out;
 * the expected counts and indices depend on both.
 */
#include "View3dFixture.h"
#include "vantrell/view3d/PathGeometry.h"

#include <QPointF>
#include <QTest>
#include "tests/support/TestMain.h"
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <cfloat>
#include <cmath>
#include <memory>

using View3dFixture::cncjsProgram;
using View3dFixture::NothingFed;

namespace {

std::unique_ptr<PathGeometry> build(const QStringList& program)
{
    QVector<GcodeWordParser> records;
    for (const QString& line : program)
        records.append(GcodeWordParser(line));
    auto geometry = std::make_unique<PathGeometry>();
    geometry->setGcode(records);
    return geometry;
}

// The vertices of a buffer's bytes.
QVector<QVector3D> vertices(const QByteArray& bytes)
{
    QVector<QVector3D> points;
    const auto* floats = reinterpret_cast<const float*>(bytes.constData());
    // Three packed floats make a point: 36 bytes are 9 floats, read at i = 0, 3 and 6. The bound
    // on i + 2 leaves out an incomplete point at the end.
    for (int i = 0; i + 2 < bytes.size() / int(sizeof(float)); i += 3)
        points.append(QVector3D(floats[i], floats[i + 1], floats[i + 2]));
    return points;
}

// The vertices as the path's buffer holds them.
QVector<QVector3D> vertices(const PathGeometry& geometry)
{
    return vertices(geometry.attributes().at(0)->buffer()->data());
}

// "x y z" with -0 written as 0, for readable tables.
QStringList texts(const QVector<QVector3D>& points)
{
    QStringList result;
    // The default of six significant digits hides float error, so 25.4f prints as "25.4" and not
    // as 25.3999996.
    for (const QVector3D& p : points)
        result.append(QStringLiteral("%1 %2 %3").arg(p.x() + 0.0f).arg(p.y() + 0.0f).arg(p.z() + 0.0f));
    return result;
}

bool near(double a, double b)
{
    // False when either value is NaN, so a broken coordinate fails the check.
    return std::fabs(a - b) < 1e-4;
}

} // namespace

class TestPathGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void moves_data();
    void moves();
    void bufferLayout();
    void arcs_data();
    void arcs();
    void alwaysFinite_data();
    void alwaysFinite();
    void circleInInches();
    void fullCirclesFromOffsetsAlone();
    void helicalThreadInInches();
    void largePocketProgram();
};

void TestPathGeometry::moves_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QStringList>("path");
    // Lowest X, lowest Y, highest X, highest Y in G-code axes, taken from where the G1 moves end.
    // Rapids leave it at NothingFed: in the first row the feed to (30, 20) counts, the rapid to
    // (10, 20) does not.
    QTest::addColumn<QVector4D>("extents");
    // The lowest and the highest corner of the box around the vertices.
    QTest::addColumn<QStringList>("corners");

    QTest::newRow("rapid and feed") << QStringList{"G0 X10 Y20", "G1 X30 Y20 Z-1"}
                                    << QStringList{"10 0 -20", "10 0 -20", "30 -1 -20"} << QVector4D(30, 20, 30, 20)
        << QStringList{"10 -1 -20", "30 0 -20"};
    // A unit word applies to the lines after it and leaves earlier points alone: X1 is 25.4 under
    // G20, and X2 is 2 again after G21.
    QTest::newRow("inches, then millimetres")
        << QStringList{"G0 X0 Y0", "G20", "G1 X1", "G21", "G1 X2"}
        << QStringList{"0 0 0", "0 0 0", "25.4 0 0", "2 0 0"} << QVector4D(2, 0, 25.4f, 0)
        << QStringList{"0 0 0", "25.4 0 0"};
    QTest::newRow("inches behind a later G word") << QStringList{"G0 X0 Y0", "G17 G20 G90", "G1 X1 Y-1"}
                                                  << QStringList{"0 0 0", "0 0 0", "25.4 0 25.4"}
                                                  << QVector4D(25.4f, -25.4f, 25.4f, -25.4f)
        << QStringList{"0 0 0", "25.4 0 25.4"};
    // The leading X5 Y5 supplies the start vertex as the first X/Y pair, but draws no move since
    // no motion is active yet. The last line repeats G0, so nothing is fed.
    QTest::newRow("axis words repeat the last motion, none before the first")
        << QStringList{"X5 Y5", "G0 X1 Y1", "X5 Y5"} << QStringList{"5 0 -5", "1 0 -1", "5 0 -5"} << NothingFed
        << QStringList{"1 0 -5", "5 0 -1"};
    // Neither G92 nor G38.2 shifts the position or replaces the active motion: X2 Y2 still lands
    // on (2, 2) as a rapid.
    QTest::newRow("codes without a path")
        << QStringList{"G0 X1 Y1", "G90", "G91", "G92 X0", "G38.2 Z-5", "G4 P1", "M3 S1000", "F100", "X2 Y2"}
        << QStringList{"1 0 -1", "1 0 -1", "2 0 -2"} << NothingFed
        << QStringList{"1 0 -2", "2 0 -1"};
    QTest::newRow("without an X/Y pair the path begins at the first height")
        << QStringList{"G20", "G1 Z1", "G1 X1"} << QStringList{"0 0 0", "0 1 0", "1 1 0"} << QVector4D(0, 0, 1, 0)
        << QStringList{"0 0 0", "1 1 0"};
    QTest::newRow("semicolon comments draw nothing")
        << QStringList{"G1 X1 Y1", "; Type: Pocket", "; X marks the spot"} << QStringList{"1 0 -1", "1 0 -1"}
        << QVector4D(1, 1, 1, 1)
        << QStringList{"1 0 -1", "1 0 -1"};
    QTest::newRow("empty program") << QStringList{} << QStringList{"0 0 0"} << NothingFed
        << QStringList{"0 0 0", "0 0 0"};
    QTest::newRow("ten vertices are kept")
        << QStringList{"G0 X0 Y0", "G1 X1", "G1 X2", "G1 X3", "G1 X4", "G1 X5", "G1 X6", "G1 X7", "G1 X8"}
        << QStringList{"0 0 0", "0 0 0", "1 0 0", "2 0 0", "3 0 0", "4 0 0", "5 0 0", "6 0 0", "7 0 0", "8 0 0"}
        << QVector4D(1, 0, 8, 0)
        << QStringList{"0 0 0", "8 0 0"};
    // One start vertex and ten moves make eleven. The start, the G0 and X1 go, so the corners
    // begin at 2, while the extents still begin at 1 because they come from the moves and not from
    // the kept vertices.
    QTest::newRow("eleven lose the first three")
        << QStringList{"G0 X0 Y0", "G1 X1", "G1 X2", "G1 X3", "G1 X4", "G1 X5", "G1 X6", "G1 X7", "G1 X8", "G1 X9"}
        << QStringList{"2 0 0", "3 0 0", "4 0 0", "5 0 0", "6 0 0", "7 0 0", "8 0 0", "9 0 0"}
        << QVector4D(1, 0, 9, 0)
        << QStringList{"2 0 0", "9 0 0"};
}

void TestPathGeometry::moves()
{
    QFETCH(QStringList, program);
    QFETCH(QStringList, path);
    QFETCH(QVector4D, extents);
    QFETCH(QStringList, corners);
    const auto geometry = build(program);
    QCOMPARE(texts(vertices(*geometry)), path);
    QCOMPARE(geometry->vertexCount(), path.size());
    QCOMPARE(geometry->getExtents(), extents);
    // Qt 3D finds the path's bounding volume from the corners alone; they are not drawn.
    Qt3DRender::QAttribute* bounding = geometry->boundingVolumePositionAttribute();
    QVERIFY(bounding);
    QVERIFY(!geometry->attributes().contains(bounding));
    QCOMPARE(bounding->count(), 2u);
    QCOMPARE(texts(vertices(bounding->buffer()->data())), corners);
}

void TestPathGeometry::bufferLayout()
{
    const auto geometry = build({"G0 X10 Y20", "G1 X30 Y20 Z-1"});
    QCOMPARE(geometry->attributes().size(), 2);
    const Qt3DRender::QAttribute* attribute = geometry->attributes().at(0);
    QCOMPARE(attribute->name(), Qt3DRender::QAttribute::defaultPositionAttributeName());
    QCOMPARE(attribute->vertexBaseType(), Qt3DRender::QAttribute::Float);
    QCOMPARE(attribute->vertexSize(), 3u);
    QCOMPARE(attribute->attributeType(), Qt3DRender::QAttribute::VertexAttribute);
    QCOMPARE(attribute->byteStride(), 0u);
    QCOMPARE(attribute->count(), 3u);
    const float expected[] = {10, 0, -20, 10, 0, -20, 30, -1, -20};
    // Compared byte for byte, so unlike in the text tables a -0 in place of 0 would fail.
    QCOMPARE(attribute->buffer()->data(), QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));

    // One normal, facing up, for every vertex.
    const Qt3DRender::QAttribute* normal = geometry->attributes().at(1);
    QCOMPARE(normal->name(), Qt3DRender::QAttribute::defaultNormalAttributeName());
    QCOMPARE(normal->vertexBaseType(), Qt3DRender::QAttribute::Float);
    QCOMPARE(normal->vertexSize(), 3u);
    QCOMPARE(normal->count(), 1u);
    // A divisor of 1 advances the attribute once per instance instead of once per vertex, which
    // lets a single normal serve the whole path.
    QCOMPARE(normal->divisor(), 1u);
    const float up[] = {0, 1, 0};
    QCOMPARE(normal->buffer()->data(), QByteArray(reinterpret_cast<const char*>(up), sizeof up));
}

void TestPathGeometry::arcs_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("height");
    // Angles are in radians in the G-code plane, counter-clockwise from +X; a clockwise arc has a
    // negative sweep.
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<int>("segments");
    // The arc points left out with the path's first three vertices.
    QTest::addColumn<int>("droppedPoints");
    QTest::addColumn<QVector3D>("end");

    const double pi = M_PI;
    QTest::newRow("clockwise quarter, I/J") << QStringList{"G0 X0 Y10", "G2 X10 Y0 I0 J-10"} << QPointF(0, 0) << 10.0
                                            << 0.0 << pi / 2 << -pi / 2 << 17 << 1 << QVector3D(10, 0, 0);
    QTest::newRow("counter-clockwise quarter, I/J") << QStringList{"G0 X10 Y0", "G3 X0 Y10 I-10 J0"} << QPointF(0, 0)
                                                    << 10.0 << 0.0 << 0.0 << pi / 2 << 16 << 1 << QVector3D(0, 0, -10);
    QTest::newRow("clockwise quarter, R") << QStringList{"G0 X0 Y10", "G2 X10 Y0 R10"} << QPointF(0, 0) << 10.0
                                          << 0.0 << pi / 2 << -pi / 2 << 17 << 1 << QVector3D(10, 0, 0);
    QTest::newRow("counter-clockwise quarter, R") << QStringList{"G0 X10 Y0", "G3 X0 Y10 R-10"} << QPointF(0, 0)
                                                  << 10.0 << 0.0 << 0.0 << pi / 2 << 16 << 1 << QVector3D(0, 0, -10);
    // With no X or Y the end is the start, which makes a whole turn and not an empty arc; the
    // height stays at the Z-1 reached before.
    QTest::newRow("full circle from I alone") << QStringList{"G0 X10 Y0", "G1 Z-1", "G2 I-10"} << QPointF(0, 0)
                                              << 10.0 << -1.0 << 0.0 << -2 * pi << 64 << 0 << QVector3D(10, -1, 0);
    // The chord is 10 long and R2 cannot span it, so the centre falls on its midpoint (5, 0) and
    // the radius becomes 5.
    QTest::newRow("radius shorter than half the chord: half circle over it")
        << QStringList{"G0 X0 Y0", "G2 X10 Y0 R2"} << QPointF(5, 0) << 5.0 << 0.0 << pi << -pi << 33 << 1
        << QVector3D(10, 0, 0);
    QTest::newRow("a helix is drawn flat, its last segment climbs")
        << QStringList{"G0 X10 Y0", "G3 X0 Y10 Z5 I-10"} << QPointF(0, 0) << 10.0 << 0.0 << 0.0 << pi / 2 << 16 << 1
        << QVector3D(0, 5, -10);
}

void TestPathGeometry::arcs()
{
    QFETCH(QStringList, program);
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    QFETCH(double, height);
    QFETCH(double, startAngle);
    QFETCH(double, sweep);
    QFETCH(int, segments);
    QFETCH(int, droppedPoints);
    QFETCH(QVector3D, end);
    const QVector<QVector3D> path = vertices(*build(program));
    // An arc of n segments has n + 1 vertices. After a single G0 the three dropped ones are the
    // start, the G0 and the arc's first point, so 16 segments leave 16 - 1 + 1 = 16. With a G1
    // before the arc, the 65 vertices of a 64-segment circle all remain.
    QCOMPARE(path.size(), segments - droppedPoints + 1);
    // The last vertex is left to the check below the loop, as a helix ends at another height than
    // its other points.
    for (int i = 0; i + 1 < path.size(); ++i) {
        const double angle = startAngle + (i + droppedPoints) * sweep / segments;
        const QVector3D expected(float(centre.x() + radius * std::cos(angle)), float(height),
                                 float(-(centre.y() + radius * std::sin(angle))));
        QVERIFY2(path.at(i).distanceToPoint(expected) < 1e-4,
                 qPrintable(QStringLiteral("point %1: %2").arg(i).arg(texts({path.at(i)}).at(0))));
    }
    QCOMPARE(path.last(), end);
}

void TestPathGeometry::alwaysFinite_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::newRow("R arc over a chord of no length") << QStringList{"G0 X1 Y1", "G2 X1 Y1 R5", "G3 R0"};
    // The chord is 500 long, so R squared minus half the chord squared is negative and has no real
    // root to place a centre with.
    QTest::newRow("R arc far too short") << QStringList{"G0 X0 Y0", "G3 X400 Y-300 R0.001"};
    // 3E38 fits a float, whose limit is about 3.4E38, but 25.4 times that does not and would
    // become infinite.
    QTest::newRow("numbers at the edge of the float range, in inches")
        << QStringList{"G20", "G0 X3E38 Y-3E38", "G2 X-3E38 Y3E38 R1E38", "G3 X3E38 Y3E38 I3E38 J-3E38 K3E38",
                       "G1 X3E38 Y3E38 Z-3E38", "G2 I1E-38"};
}

void TestPathGeometry::alwaysFinite()
{
    QFETCH(QStringList, program);
    const auto geometry = build(program);
    QVERIFY(geometry->vertexCount() > 1);
    for (const QVector3D& p : vertices(*geometry))
        QVERIFY2(std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()), qPrintable(texts({p}).at(0)));
    const QVector4D e = geometry->getExtents();
    QVERIFY(std::isfinite(e.x()) && std::isfinite(e.y()) && std::isfinite(e.z()) && std::isfinite(e.w()));
}

void TestPathGeometry::circleInInches()
{
    // G20 sits among five G words on the first line; four quarter arcs of radius 0.5 in.
    const auto geometry = build(cncjsProgram("circle-inch.gcode"));
    const QVector<QVector3D> path = vertices(*geometry);
    // 76 in all: each quarter arc gives the 18 vertices of 17 segments, and the 3 taken off are
    // the first ones of the path.
    QCOMPARE(path.size(), 1 + 3 + 1 + 4 * 18 + 2 - 3);
    int onCircle = 0;
    float minX = FLT_MAX;
    float maxX = -FLT_MAX;
    for (const QVector3D& p : path) {
        if (p.y() == 0) {
            QVERIFY2(near(std::hypot(p.x(), p.z()), 12.7), qPrintable(texts({p}).at(0)));
            ++onCircle;
        }
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
    }
    QCOMPARE(onCircle, 4 * 18 + 1);
    QVERIFY(near(minX, -12.7) && near(maxX, 12.7));
    // The arcs do not widen the extents: the vertices reach from -12.7 to 12.7, yet both X limits
    // stay at -12.7.
    QCOMPARE(geometry->getExtents(), QVector4D(-12.7f, 0, -12.7f, 0));
}

void TestPathGeometry::fullCirclesFromOffsetsAlone()
{
    const auto geometry = build(cncjsProgram("full-circle-without-xyz.gcode"));
    // The first circle: "G2 J-1.1" from (-2, 0.5) around (-2, -0.6), at the cutting height.
    int onFirstCircle = 0;
    for (const QVector3D& p : vertices(*geometry)) {
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()));
        // Scene z is negated back to G-code Y, and subtracting the centre's -0.6 adds 0.6. The
        // radius is 0.5 + 0.6 = 1.1.
        if (near(p.y(), -0.5) && near(std::hypot(p.x() + 2, -p.z() + 0.6), 1.1))
            ++onFirstCircle;
    }
    QVERIFY2(onFirstCircle >= 64, qPrintable(QString::number(onFirstCircle)));
    QCOMPARE(geometry->getExtents(), QVector4D(-4.75f, -3.4f, 0.75f, 0.75f));
}

void TestPathGeometry::helicalThreadInInches()
{
    // G91 is not followed and the R arcs do not fit their chords when read as absolute: the path
    // stays finite. The first feed still has the start point as written (the program's first X/Y),
    // the second is scaled by 25.4.
    const auto geometry = build(cncjsProgram("helical-thread-milling.gcode"));
    for (const QVector3D& p : vertices(*geometry))
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()));
    // Both scales show in the limits: 0.0235 is the X as written and 0.5969 is 25.4 times it, and
    // likewise -0.0939 and -2.38506 for Y.
    QCOMPARE(geometry->getExtents(), QVector4D(0.0235f, -2.38506f, 0.5969f, -0.0939f));
}

void TestPathGeometry::largePocketProgram()
{
    // 40,306 lines in millimetres with ";" comments: one vertex per G1 line, plus the final G0.
    const auto geometry = build(cncjsProgram("tball-tball-pocket.gcode"));
    // 40,264 vertices: the start, the G1 lines and the G0, less the first three. The remaining 40
    // lines of the program draw nothing.
    QCOMPARE(geometry->vertexCount(), 1 + 40265 + 1 - 3);
    QCOMPARE(geometry->getExtents(), QVector4D(0, -135.8681f, 135.8667f, 0));
}

TEST_MAIN(TestPathGeometry)
#include "tst_PathGeometry.moc"
