#include "MeshFixtures.h"
#include "vantrell/XToGcode/STL_Slicer/src/Cutter.h"
#include "vantrell/XToGcode/STL_Slicer/src/Slicer.h"

#include <QTest>
#include "tests/support/TestMain.h"

using namespace STLSlicerN;
using namespace MeshFixtures;

namespace {

struct Box
{
    ClipperLib::cInt minX, minY, maxX, maxY;
};

Box boxOf(const ClipperLib::Paths& paths)
{
    Box b{1LL << 60, 1LL << 60, -(1LL << 60), -(1LL << 60)};
    for (const ClipperLib::Path& path : paths) {
        for (const ClipperLib::IntPoint& p : path) {
            b.minX = std::min(b.minX, p.X);
            b.minY = std::min(b.minY, p.Y);
            b.maxX = std::max(b.maxX, p.X);
            b.maxY = std::max(b.maxY, p.Y);
        }
    }
    return b;
}

ClipperLib::Path square(ClipperLib::cInt low, ClipperLib::cInt high)
{
    return {{low, low}, {high, low}, {high, high}, {low, high}};
}

// A mesh taken through loading, planning, slicing and the cutter: 3 mm cutter, finishing step
// 0.1, roughing step 1.
struct CutMesh
{
    explicit CutMesh(const Triangles& triangles, int threads = 0)
    {
        load(binaryStl(triangles), "part.stl", mesh);
        captureLog([&] {
            const MeshBounds b = mesh.computeSliceHeights(1);
            slicer.prepare(&mesh, settingsFor(mesh, 3, 0.1f, 1, b.maxZ - b.minZ));
            slicer.slice();
        });
        // The layer tasks print from their threads: standard output stays as it is.
        CutterParams params;
        params.diameter = 3;
        cutter.setThreadCount(threads);
        ran = cutter.run(slicer.contours(), params, slicer.planner().layers());
    }
    Mesh mesh;
    Slicer slicer;
    Cutter cutter;
    bool ran = false;
};

} // namespace

class TestCutter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void poolSize_data();
    void poolSize();
    void roughingRingsStepInward();
    void lowerWorkRegionsLieInsideTheUpperOnes();
    void finishingPiecesAreOpenLinesInsideTheAreas();
    void facingRingsStartWithTheOutline();
    void nothingToCut_data();
    void nothingToCut();
    void oneThreadAndManyGiveTheSamePaths();
};

void TestCutter::poolSize_data()
{
    QTest::addColumn<int>("ideal");
    QTest::addColumn<int>("threads");
    QTest::newRow("4 cores") << 4 << 3;
    QTest::newRow("8 cores") << 8 << 6;
    QTest::newRow("3 cores") << 3 << 2;
    QTest::newRow("2 cores") << 2 << 1;
    QTest::newRow("1 core: still one") << 1 << 1;
    QTest::newRow("none reported") << 0 << 1;
}

void TestCutter::poolSize()
{
    QFETCH(int, ideal);
    QFETCH(int, threads);
    QCOMPARE(Cutter::poolSize(ideal), threads);
}

void TestCutter::roughingRingsStepInward()
{
    // A 20 mm square part below, nothing above: the top layer may clear the whole band (the
    // square grown by 2.7 mm), the bottom one only the 2.7 mm frame around the part.
    const std::vector<ClipperLib::Paths> contours = {{square(0, 20000)}, {}};
    std::vector<SliceLayer> layers = {{Rough, 1, {}}, {Rough, 2, {}}};
    Cutter cutter;
    CutterParams params;
    params.diameter = 3;
    QVERIFY(cutter.run(contours, params, layers));
    QCOMPARE(layers.front().z, 1.0f);
    QCOMPARE(cutter.outlinePaths().size(), std::size_t(2));
    QCOMPARE(boxOf({cutter.outlinePaths()[0]}).maxX, ClipperLib::cInt(21500));
    QCOMPARE(boxOf({cutter.outlinePaths()[1]}).maxX, ClipperLib::cInt(21710));

    QCOMPARE(cutter.results().size(), std::size_t(2));
    const std::vector<ClipperLib::Paths>& top = cutter.results()[0];
    // 1.5, 1.71, 2.61, 3.51 … mm inside the band's edge at -2.7 and 22.7, up to 12.51.
    QCOMPARE(top.size(), std::size_t(14));
    const ClipperLib::cInt inside[] = {1500, 1710, 2610, 3510, 4410};
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(top[r].size(), std::size_t(1));
        QCOMPARE(top[r][0].size(), std::size_t(4));
        const Box b = boxOf(top[r]);
        QCOMPARE(b.minX, -2700 + inside[r]);
        QCOMPARE(b.maxY, 22700 - inside[r]);
    }
    QCOMPARE(boxOf(top.back()).minX, ClipperLib::cInt(-2700 + 12510));
    // The frame is 2.7 mm wide: narrower than the cutter, no ring.
    QVERIFY(cutter.results()[1].empty());
}

void TestCutter::lowerWorkRegionsLieInsideTheUpperOnes()
{
    CutMesh cut(pyramid(5, 5));
    QVERIFY(cut.ran);
    const std::vector<ClipperLib::Paths>& regions = cut.cutter.workRegions();
    QCOMPARE(regions.size(), cut.slicer.contours().size());
    for (std::size_t k = 1; k < regions.size(); ++k) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(regions[k], ClipperLib::ptSubject, true);
        clipper.AddPaths(regions[k - 1], ClipperLib::ptClip, true);
        ClipperLib::Paths beyond;
        clipper.Execute(ClipperLib::ctDifference, beyond, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        QVERIFY2(beyond.empty(), qPrintable(QString("layer %1").arg(k)));
    }
    // The top layer clears around the apex, the bottom one only the frame around the base.
    QVERIFY(!cut.cutter.results().front().empty());
}

void TestCutter::finishingPiecesAreOpenLinesInsideTheAreas()
{
    // A block 20 × 10 × 5 mm with a ramp over its left half rising to 10 mm: the ramp is the one
    // finishing area, and the rings of its layers run beyond it over the block's flat half.
    CutMesh cut(prism({{0, 0}, {20, 0}, {20, 5}, {10, 5}, {0, 10}}, 10));
    QVERIFY(cut.ran);
    QCOMPARE(cut.slicer.planner().finishAreas().size(), std::size_t(1));
    const std::vector<SliceLayer>& layers = cut.slicer.planner().layers();
    const auto& results = cut.cutter.results();
    int finishing = 0;
    int cutPieces = 0;
    for (std::size_t j = 0; j < results.size(); ++j) {
        const SliceLayer& layer = layers[layers.size() - 1 - j];
        if (layer.kind != Finish || results[j].empty())
            continue;
        ++finishing;
        QCOMPARE(results[j].size(), std::size_t(1));
        for (const ClipperLib::Path& piece : results[j][0]) {
            QVERIFY(piece.size() >= 2);
            cutPieces += !(piece.front() == piece.back());
            // Within the area's outline (x up to 10 + 1.56 mm).
            QVERIFY(boxOf({piece}).maxX <= 11560);
        }
    }
    QVERIFY(finishing > 10);
    QVERIFY(cutPieces > 0);
}

void TestCutter::facingRingsStartWithTheOutline()
{
    CutMesh cut(cube(10));
    QVERIFY(cut.ran);
    captureLog([&] { cut.cutter.planSurface(); });
    const ClipperLib::Paths& facing = cut.cutter.facingPaths();
    // The outline 0.57 × 3 mm around the cube, then rings 0.9 mm apart until none fits.
    QCOMPARE(facing.size(), std::size_t(8));
    for (std::size_t k = 0; k < facing.size(); ++k) {
        const Box b = boxOf({facing[k]});
        QCOMPARE(b.minX, ClipperLib::cInt(-1710 + 900 * ClipperLib::cInt(k)));
        QCOMPARE(b.maxY, ClipperLib::cInt(11710 - 900 * ClipperLib::cInt(k)));
    }
}

void TestCutter::nothingToCut_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<QString>("printed");
    // Every contour a line without area: the silhouette's union is empty.
    QTest::newRow("no contours") << QByteArray::fromStdString(binaryStl(wall())) << 3.0f << "Cutter Outline Fail";
    QTest::newRow("no diameter") << QByteArray::fromStdString(binaryStl(cube())) << 0.0f << "start calculation ";
}

void TestCutter::nothingToCut()
{
    QFETCH(QByteArray, file);
    QFETCH(float, diameter);
    QFETCH(QString, printed);
    Mesh mesh;
    QVERIFY(load(file.toStdString(), "part.stl", mesh));
    Slicer slicer;
    Cutter cutter;
    bool ran = true;
    // Nothing reaches the layer tasks here, so all output comes from this thread.
    const QString out = captureLog([&] {
        mesh.computeSliceHeights(3);
        slicer.prepare(&mesh, settingsFor(mesh, 3, 0.1f, 3, 10));
        slicer.slice();
        CutterParams params;
        params.diameter = diameter;
        ran = cutter.run(slicer.contours(), params, slicer.planner().layers());
    });
    QVERIFY(!ran);
    QVERIFY2(out.contains(printed), qPrintable(out));
    QVERIFY(cutter.results().empty());
    // The layer list is back in ascending order.
    QVERIFY(slicer.planner().layers().front().z < slicer.planner().layers().back().z);
}

void TestCutter::oneThreadAndManyGiveTheSamePaths()
{
    const Triangles relief = heightField(24, 40);
    CutMesh one(relief, 1);
    CutMesh many(relief, 4);
    QVERIFY(one.ran && many.ran);
    QVERIFY(one.cutter.results().size() > 5);
    QVERIFY(one.cutter.results() == many.cutter.results());
}

TEST_GUILESS_MAIN(TestCutter)
#include "tst_Cutter.moc"
