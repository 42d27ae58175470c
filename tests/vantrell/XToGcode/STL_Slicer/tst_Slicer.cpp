/*
 * Builds small meshes as file bytes, slices them at known heights and checks the contours point by
 * point. The bytes go through load into a Mesh, sliceAt plans and cuts it, and the result holds
 * one ClipperLib::Paths per height, in units of 1/1000 mm. Slicing also leaves marks in the mesh,
 * such as edgesAtHeight, so tests that read them keep their own Mesh and pass it in.
 */
#include "MeshFixtures.h"
#include "vantrell/XToGcode/STL_Slicer/src/Slicer.h"

#include <QTest>
#include "tests/support/TestMain.h"

using namespace STLSlicerN;
using namespace MeshFixtures;

namespace {

// Slices a loaded mesh at the given heights only (no finishing, no extra layers, no thinning).
std::vector<ClipperLib::Paths> sliceAt(Mesh& mesh, Slicer& slicer, const std::vector<float>& heights)
{
    captureLog([&] {
        mesh.computeSliceHeights(1000);
        SliceSettings s = settingsFor(mesh, 0, 0, 1000, 1e6f);
        // The caller's heights replace those from settingsFor, and must be in place before prepare
        // receives the settings.
        s.sliceHeights = heights;
        slicer.prepare(&mesh, s);
        slicer.slice();
    });
    // Returned by value, so the contours outlive the local Slicer of the overload below.
    return slicer.contours();
}

std::vector<ClipperLib::Paths> sliceAt(const std::string& file, const std::string& path, const std::vector<float>& heights)
{
    Mesh mesh;
    // A file that does not load gives no slices at all, so the caller's size check or at(0) fails.
    if (!load(file, path, mesh))
        return {};
    Slicer slicer;
    return sliceAt(mesh, slicer, heights);
}

// A slice can hold paths without points. Dropping them, with the order kept, lets tests count real
// outlines and use the first one.
ClipperLib::Paths nonEmpty(const ClipperLib::Paths& paths)
{
    ClipperLib::Paths result;
    for (const ClipperLib::Path& p : paths) {
        if (!p.empty())
            result.push_back(p);
    }
    return result;
}

} // namespace

// Qt Test runs each private slot as a test and calls a matching _data slot first to fill its rows,
// so a new test must be declared here to run.
class TestSlicer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cubeAtMidHeightIsOneSquare_data();
    void cubeAtMidHeightIsOneSquare();
    void twoBodiesGiveTwoContours();
    void planeThroughAVertexRunsThroughIt();
    void zeroNormalsGiveEmptyContours();
    void coordinatesAreTruncated_data();
    void coordinatesAreTruncated();
    void openSurfaceEndsItsWalkAtTheBorder();
    void slicesFollowThePlannedLayers();
};

void TestSlicer::cubeAtMidHeightIsOneSquare_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("path");
    QTest::newRow("triangles") << QByteArray::fromStdString(binaryStl(cube())) << "cube.stl";
    // Quads from an OBJ file stay faces of four corners.
    QTest::newRow("quads") << QByteArray("v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nv 0 0 10\nv 10 0 10\nv 10 10 10\nv 0 10 10\n"
                                         "f 5 6 7 8\nf 1 4 3 2\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n")
                           << "cube.obj";
}

void TestSlicer::cubeAtMidHeightIsOneSquare()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, path);
    const auto contours = sliceAt(file.toStdString(), path.toStdString(), {5});
    QCOMPARE(contours.size(), std::size_t(1));
    // The first walk goes all the way round and marks every crossed edge.
    QCOMPARE(contours[0].size(), std::size_t(1));
    const ClipperLib::Path& square = contours[0][0];
    // Four is only the lower bound: where the plane crosses a face's diagonal, a further point may
    // lie between two corners.
    QVERIFY(square.size() >= 4);
    // 10 mm are 10000 units, so the area is 10000 * 10000 = 1e8. Its sign depends on the direction
    // of the walk, hence fabs.
    QCOMPARE(std::fabs(ClipperLib::Area(square)), 1e8);
    for (const ClipperLib::IntPoint& p : square) {
        QVERIFY(p.X >= 0 && p.X <= 10000 && p.Y >= 0 && p.Y <= 10000);
        QVERIFY(p.X == 0 || p.X == 10000 || p.Y == 0 || p.Y == 10000);
    }
    for (const ClipperLib::IntPoint corner : {ClipperLib::IntPoint(0, 0), ClipperLib::IntPoint(10000, 0),
                                              ClipperLib::IntPoint(10000, 10000), ClipperLib::IntPoint(0, 10000)})
        QVERIFY(std::find(square.begin(), square.end(), corner) != square.end());
    // Closed implicitly: the last point is not a copy of the first.
    QVERIFY(!(square.front() == square.back()));
}

void TestSlicer::twoBodiesGiveTwoContours()
{
    Triangles two = box(0, 0, 0, 10, 10, 10);
    // Spans x 20 to 24 and z 0 to 6, clear of the first box, so the plane at 3 cuts both bodies.
    const Triangles other = box(20, 5, 0, 4, 4, 6);
    two.insert(two.end(), other.begin(), other.end());
    const auto contours = sliceAt(binaryStl(two), "two.stl", {3, 8});
    QCOMPARE(contours.size(), std::size_t(2));
    const ClipperLib::Paths low = nonEmpty(contours[0]);
    QCOMPARE(low.size(), std::size_t(2));
    // The squares are 10 mm and 4 mm wide: 1e8 + 4000 * 4000. Each area is made positive by
    // itself, so opposite directions cannot cancel.
    QCOMPARE(std::fabs(ClipperLib::Area(low[0])) + std::fabs(ClipperLib::Area(low[1])), 1e8 + 16e6);
    // Above the smaller body only the larger one is cut.
    QCOMPARE(nonEmpty(contours[1]).size(), std::size_t(1));
}

void TestSlicer::planeThroughAVertexRunsThroughIt()
{
    // A tetrahedron with its corners at four different heights: no edge is horizontal, and the
    // plane at 3 holds the corner (10, 0, 3).
    const Point a{0, 0, 0}, b{10, 0, 3}, c{0, 10, 6}, d{3, 3, 10};
    Triangles t;
    addTriangle(t, a, c, b);
    addTriangle(t, a, b, d);
    addTriangle(t, b, c, d);
    addTriangle(t, c, a, d);
    Mesh mesh;
    QVERIFY(load(binaryStl(t), "tetra.stl", mesh));
    Slicer slicer;
    const auto contours = sliceAt(mesh, slicer, {3});
    // A shifted plane would miss the corner, and the vertex case would go untested.
    QVERIFY(!mesh.heightsNudged);
    const ClipperLib::Paths found = nonEmpty(contours.at(0));
    QCOMPARE(found.size(), std::size_t(1));
    bool throughCorner = false;
    // One unit of tolerance, because truncation can turn a value just below 10000 into 9999.
    for (const ClipperLib::IntPoint& p : found[0])
        throughCorner = throughCorner || (std::abs(p.X - 10000) <= 1 && std::abs(p.Y) <= 1);
    QVERIFY(throughCorner);
    // The edges from that corner and the two that span the plane.
    QCOMPARE(mesh.edgesAtHeight[0].size(), std::size_t(10));
}

void TestSlicer::zeroNormalsGiveEmptyContours()
{
    // The loaders never leave a zero normal on a sound face; set here, every point meets the rule.
    Mesh mesh;
    QVERIFY(load(binaryStl(cube()), "cube.stl", mesh));
    for (Face* face : mesh.faces)
        Mesh::setNormal(face, 0, 0, 0);
    Slicer slicer;
    const auto contours = sliceAt(mesh, slicer, {2, 5});
    QCOMPARE(contours.size(), std::size_t(2));
    for (const ClipperLib::Paths& slice : contours) {
        // The slice still holds a path; only its points are missing.
        QVERIFY(!slice.empty());
        QVERIFY(nonEmpty(slice).empty());
    }
}

void TestSlicer::coordinatesAreTruncated_data()
{
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::addColumn<qint64>("lowUnits");
    QTest::addColumn<qint64>("highUnits");
    QTest::newRow("1.0009 mm") << 1.0009f << 5.0009f << qint64(1000) << qint64(5000);
    // Truncation differs here from both alternatives: -1000.9 becomes -1000 where floor gives
    // -1001, and 2999.9 becomes 2999 where rounding gives 3000.
    QTest::newRow("toward zero below it") << -1.0009f << 2.9999f << qint64(-1000) << qint64(2999);
}

void TestSlicer::coordinatesAreTruncated()
{
    QFETCH(float, low);
    QFETCH(float, high);
    QFETCH(qint64, lowUnits);
    QFETCH(qint64, highUnits);
    const auto contours = sliceAt(binaryStl(box(low, low, 0, high - low, high - low, 4)), "box.stl", {2});
    const ClipperLib::Paths found = nonEmpty(contours.at(0));
    QCOMPARE(found.size(), std::size_t(1));
    // Starts far outside the box on both sides, so the first point replaces all four bounds.
    qint64 minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    for (const ClipperLib::IntPoint& p : found[0]) {
        minX = std::min<qint64>(minX, p.X);
        maxX = std::max<qint64>(maxX, p.X);
        minY = std::min<qint64>(minY, p.Y);
        maxY = std::max<qint64>(maxY, p.Y);
    }
    QCOMPARE(minX, lowUnits);
    QCOMPARE(minY, lowUnits);
    QCOMPARE(maxX, highUnits);
    QCOMPARE(maxY, highUnits);
}

void TestSlicer::openSurfaceEndsItsWalkAtTheBorder()
{
    // A single upright wall of two triangles: both vertical edges are border edges.
    Triangles t;
    addQuad(t, {0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10});
    Mesh mesh;
    QVERIFY(load(binaryStl(t), "wall.stl", mesh));
    int borders = 0;
    for (const HalfEdge* h : mesh.halfEdges)
        borders += h->twin == nullptr;
    // Of the six half-edges only the two on the shared diagonal have twins, which leaves the four
    // outer sides.
    QCOMPARE(borders, 4);
    Slicer slicer;
    const auto contours = sliceAt(mesh, slicer, {5});
    // One half-edge for each vertical side and two for the diagonal.
    QCOMPARE(mesh.edgesAtHeight[0].size(), std::size_t(4));
    const ClipperLib::Paths found = nonEmpty(contours.at(0));
    QVERIFY(!found.empty());
    for (const ClipperLib::Path& path : found) {
        for (const ClipperLib::IntPoint& p : path)
            QVERIFY(p.Y == 0 && p.X >= 0 && p.X <= 10000);
    }
    // Even without a closed loop, every crossed half-edge must end up marked for slice 0.
    for (const HalfEdge* h : mesh.edgesAtHeight[0])
        QVERIFY(h->sliceVisited && h->sliceIndex == 0);
}

void TestSlicer::slicesFollowThePlannedLayers()
{
    Mesh mesh;
    QVERIFY(load(binaryStl(cube()), "cube.stl", mesh));
    Slicer slicer;
    captureLog([&] {
        mesh.computeSliceHeights(3);
        slicer.prepare(&mesh, settingsFor(mesh, 3, 0.1f, 3, 10));
        slicer.slice();
    });
    // The first plane lies just above the cube's bottom; the others follow at about 1, 4 and 7, 3
    // mm apart and below the top at 10.
    QCOMPARE(heightsText(slicer.planner().layerHeights()), heightsText({0.0000111f, 1.000011f, 4.000011f, 7.000011f}));
    QCOMPARE(heightsText(mesh.sliceHeights), heightsText(slicer.planner().layerHeights()));
    QCOMPARE(slicer.contours().size(), std::size_t(4));
    // Every layer cuts the full 10 mm square, and at(0) throws if a slice has no outline.
    for (const ClipperLib::Paths& slice : slicer.contours())
        QCOMPARE(std::fabs(ClipperLib::Area(nonEmpty(slice).at(0))), 1e8);
}

TEST_GUILESS_MAIN(TestSlicer)
#include "tst_Slicer.moc"
