// The grid: its spacing by zoom, where its lines and dots start over the visible area, and its
// snap to the nearest dot of the spacing last drawn.
#include "ViewFixture.h"
#include "sketchvane/editor/Grid.h"

#include <QPaintEngine>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <cmath>

using ViewFixture::Program;

namespace {

// A paint device that writes down the lines and ellipses drawn on it, in drawing units.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating any, so shapes arrive with their
    // coordinates untransformed. As updateState() ignores the transform, the recorded numbers stay
    // in drawing units.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // QPainter paints only if this returns true.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF* lines, int count) override
    {
        // The lines are copied because the array belongs to the caller; this-> is needed as the
        // parameter hides the member.
        for (int i = 0; i < count; ++i)
            this->lines.append(lines[i]);
    }
    void drawEllipse(const QRectF& rect) override { ellipses.append(rect); }
    Type type() const override { return QPaintEngine::User; }

    QVector<QLineF> lines;
    QVector<QRectF> ellipses;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 800;
        case PdmHeight: return 600;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this ratio as a fixed-point number, in which the scale itself stands for 1.0.
        // A plain 1 would mean a ratio close to zero.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }
    // Mutable because paintEngine() is const but has to hand out a pointer through which the
    // engine can be changed.
    mutable RecordingEngine engine;
};

} // namespace

// Spacing and snapping are tested through the program's own grid. Where the exact lines and dots
// matter, the grid is rendered onto a RecordingDevice instead of the view, and the recorded shapes
// are compared.
class TestGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ViewFixture::freshStart(); }
    void spacingFollowsZoom_data();
    void spacingFollowsZoom();
    void linesStartAtMultiplesTowardZero_data();
    void linesStartAtMultiplesTowardZero();
    void snapsToNearestDot();
    void snapUsesSpacingLastDrawn();
};

void TestGrid::spacingFollowsZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("spacing");
    QTest::newRow("1") << 1.0 << 500.0;
    // Each bound still belongs to the coarser spacing: 5 gives 500, and only a zoom above it gives
    // 50.
    QTest::newRow("5") << 5.0 << 500.0;
    QTest::newRow("5.0001") << 5.0001 << 50.0;
    QTest::newRow("50") << 50.0 << 50.0;
    QTest::newRow("50.0001") << 50.0001 << 5.0;
    QTest::newRow("500") << 500.0 << 5.0;
    QTest::newRow("500.0001") << 500.0001 << 0.5;
    QTest::newRow("10000") << 10000.0 << 0.5;
}

void TestGrid::spacingFollowsZoom()
{
    QFETCH(double, zoom);
    QFETCH(double, spacing);
    Program program;
    program.camera()->setZoom(zoom);
    program.paint();
    QCOMPARE(program.cad()->getGrid()->getSpacing(), spacing);
}

void TestGrid::linesStartAtMultiplesTowardZero_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("topLeft");
    QTest::addColumn<double>("firstColumn");
    QTest::addColumn<double>("firstRow");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPointF>("firstDot");
    QTest::addColumn<double>("dotRadius");

    // 800 x 600 pixels: at zoom 10 the view reaches x -123 + 79.9 and y -77 + 59.9.
    QTest::newRow("zoom 10") << 10.0 << QPointF(-123, -77) << -100.0 << -50.0 << 2 << 1 << QPointF(-120, -75) << 0.2;
    QTest::newRow("zoom 1") << 1.0 << QPointF(-123, -77) << 0.0 << 0.0 << 2 << 2 << QPointF(-100, -50) << 2.0;
    QTest::newRow("zoom 1 at the origin") << 1.0 << QPointF(0, 0) << 0.0 << 0.0 << 2 << 2 << QPointF(0, 0) << 2.0;
    // For positive coordinates, cutting toward zero starts at or before the edge: 1000.25 / 0.5 =
    // 2000.5 gives column 1000, left of the view. The columns then run to 1001.5, as the view ends
    // near 1001.58.
    QTest::newRow("zoom 600, far out")
        << 600.0 << QPointF(1000.25, -2000.75) << 1000.0 << -2000.5 << 4 << 2 << QPointF(1000.25, -2000.75) << 0.002;
}

void TestGrid::linesStartAtMultiplesTowardZero()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, topLeft);
    QFETCH(double, firstColumn);
    QFETCH(double, firstRow);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QPointF, firstDot);
    QFETCH(double, dotRadius);
    Program program;
    program.camera()->setZoom(zoom);
    // Solves the camera's mapping for pixel (0, 0): at zoom 10 a left edge of -123 needs a
    // translation of 1230.
    program.camera()->setTranslation(-topLeft.x() * zoom, -topLeft.y() * zoom);

    RecordingDevice device;
    {
        // The inner block ends the painter, and with it the painting, before the recorded shapes
        // are read.
        QPainter painter(&device);
        program.camera()->apply(&painter);
        program.cad()->getGrid()->render(&painter);
    }
    const QVector<QLineF>& lines = device.engine.lines;
    QCOMPARE(lines.size(), columns + rows);
    QCOMPARE(lines.first().x1(), firstColumn);
    QCOMPARE(lines.first().x2(), firstColumn);
    // Columns are drawn before rows, so the first row sits at index columns.
    QCOMPARE(lines.at(columns).y1(), firstRow);
    QVERIFY(!device.engine.ellipses.isEmpty());
    const QRectF dot = device.engine.ellipses.first();
    QCOMPARE(dot.center(), firstDot);
    QCOMPARE(dot.width(), 2 * dotRadius);
}

void TestGrid::snapsToNearestDot()
{
    Program program;
    std::shared_ptr<Grid> grid = program.cad()->getGrid();
    std::shared_ptr<DistanceObject> nearest;
    // Before any render: spacing 5, dots every 0.5; -0.25 / 0.5 = -0.5 rounds up to 0.
    const double distance = grid->getDistance(QPointF(0.26, -0.25), nearest);
    // getDistance() stores the dot it found in snapPoint, so this must be read after the call it
    // belongs to and before the next one.
    QCOMPARE(grid->snapPoint, QPointF(0.5, 0));
    QCOMPARE(distance, std::sqrt(0.24 * 0.24 + 0.25 * 0.25));
    QCOMPARE(nearest.get(), static_cast<DistanceObject*>(grid.get()));
    // Both coordinates are halfway between dots, and ties go to the greater one: -2.5 rounds to
    // -2, giving -1.0, and 4.5 rounds to 5, giving 2.5. Each is 0.25 away, hence sqrt(0.125).
    QCOMPARE(grid->getDistance(QPointF(-1.25, 2.25), nearest), std::sqrt(0.125));
    QCOMPARE(grid->snapPoint, QPointF(-1.0, 2.5));
}

void TestGrid::snapUsesSpacingLastDrawn()
{
    Program program;
    program.camera()->setZoom(10);
    // Painting at zoom 10 sets the spacing to 50, so dots lie 5 apart: 12.4 / 5 = 2.48 snaps to 10
    // and -7.6 / 5 = -1.52 to -10. With the initial spacing of 5 the result would be (12.5, -7.5).
    program.paint();
    std::shared_ptr<DistanceObject> nearest;
    std::shared_ptr<Grid> grid = program.cad()->getGrid();
    QCOMPARE(grid->getDistance(QPointF(12.4, -7.6), nearest), std::hypot(2.4, 2.4));
    QCOMPARE(grid->snapPoint, QPointF(10, -10));
}

TEST_MAIN(TestGrid)
#include "tst_Grid.moc"
