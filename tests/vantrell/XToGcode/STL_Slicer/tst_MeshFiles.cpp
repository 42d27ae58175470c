// Real meshes of other projects through the loaders, the planner and the slicer.
#include "MeshFixtures.h"
#include "tests/support/TestData.h"
#include "vantrell/XToGcode/STL_Slicer/src/Slicer.h"

#include <QFileInfo>
#include <QTest>
#include "tests/support/TestMain.h"
#include <fstream>
#include <set>

using namespace STLSlicerN;
using namespace MeshFixtures;

class TestMeshFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsAndSlices_data();
    void loadsAndSlices();
    void upperCaseExtensionIsReadByTheReadersOnly();
};

void TestMeshFiles::loadsAndSlices_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("halfEdges");
    QTest::addColumn<bool>("closed");
    const QString shapes = "usr/share/PrusaSlicer/shapes/";
    const QString models = "usr/share/assimp/models/";
    QTest::newRow("box") << shapes + "box.stl" << 12 << 36 << true;
    QTest::newRow("pyramid") << shapes + "pyramid.stl" << 6 << 18 << true;
    QTest::newRow("cone") << shapes + "cone.stl" << 510 << 1530 << true;
    QTest::newRow("cylinder") << shapes + "cylinder.stl" << 1440 << 4320 << true;
    QTest::newRow("sphere") << shapes + "sphere.stl" << 1224 << 3672 << true;
    QTest::newRow("torus") << shapes + "torus.stl" << 3072 << 9216 << true;
    // Binary, its header naming the file.
    QTest::newRow("bunny") << shapes + "bunny.stl" << 292 << 876 << true;
    // Closed in the file; the merge's tolerance order (not a strict weak order) leaves some of its
    // corners split, so the loaded mesh has border edges.
    QTest::newRow("M3x10 screw") << shapes + "M3x10_screw.stl" << 15532 << 46596 << false;
    // ASCII with "SOLID" and "FACET".
    QTest::newRow("block, upper case") << "usr/share/doc/admesh/examples/block.stl" << 12 << 36 << true;
    QTest::newRow("sphere with a hole") << models + "STL/sphereWithHole.stl" << 285 << 855 << false;
    QTest::newRow("spider, binary") << models + "STL/Spider_binary.stl" << 1368 << 4104 << false;
    QTest::newRow("spider, ascii") << models + "STL/Spider_ascii.stl" << 1368 << 4104 << false;
    // Every solid of the file is read.
    QTest::newRow("two solids") << models + "STL/triangle_with_two_solids.stl" << 2 << 6 << false;
    QTest::newRow("box of quads") << models + "OBJ/box.obj" << 6 << 24 << true;
    // One face line of 66 corners (two vertices named twice).
    QTest::newRow("concave polygon") << models + "OBJ/concave_polygon.obj" << 1 << 66 << false;
    QTest::newRow("number formats") << models + "OBJ/number_formats.obj" << 1 << 3 << false;
    QTest::newRow("point cloud") << models + "OBJ/point_cloud.obj" << 0 << 0 << true;
    QTest::newRow("lines only") << models + "OBJ/testline.obj" << 0 << 0 << true;
    QTest::newRow("no line end at the end") << models + "OBJ/box_without_lineending.obj" << 6 << 24 << true;
    // An empty "f" line and a material that does not exist.
    QTest::newRow("malformed") << models + "invalid/malformed2.obj" << 5 << 20 << false;
}

void TestMeshFiles::loadsAndSlices()
{
    QFETCH(QString, file);
    QFETCH(int, faces);
    QFETCH(int, halfEdges);
    QFETCH(bool, closed);
    const QString path = testDataFile(file);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    std::ifstream stream(path.toStdString(), std::ios::binary);
    Mesh mesh;
    Slicer slicer;
    bool loaded = false;
    captureLog([&] {
        loaded = loadMesh(path.toStdString(), stream, mesh);
        const MeshBounds b = mesh.computeSliceHeights(1);
        slicer.prepare(&mesh, settingsFor(mesh, 3, 0.1f, 1, b.maxZ - b.minZ));
        slicer.slice();
    });
    QVERIFY(loaded);
    QCOMPARE(int(mesh.faces.size()), faces);
    QCOMPARE(int(mesh.halfEdges.size()), halfEdges);
    int borders = 0;
    for (const HalfEdge* h : mesh.halfEdges)
        borders += h->twin == nullptr;
    QCOMPARE(borders == 0, closed);
    QCOMPARE(slicer.contours().size(), mesh.sliceHeights.size());

    // The assignment agrees with the literal loop, at the planned heights and at the corners'
    // own heights (which meet horizontal edges).
    std::set<float> cornerHeights;
    for (const Vertex* v : mesh.vertices)
        cornerHeights.insert(v->z);
    std::vector<float> heights = slicer.planner().layerHeights();
    for (auto it = cornerHeights.begin(); it != cornerHeights.end() && heights.size() < 120; ++it)
        heights.push_back(*it);
    std::vector<float> reference = heights;
    const auto expected = referenceAssignment(mesh, reference);
    captureLog([&] { mesh.assignSliceHeights(heights); });
    QCOMPARE(heightsText(mesh.sliceHeights), heightsText(reference));
    QVERIFY(mesh.edgesAtHeight == expected);
}

void TestMeshFiles::upperCaseExtensionIsReadByTheReadersOnly()
{
    const std::string path = testDataFile("usr/share/assimp/models/STL/3DSMaxExport.STL").toStdString();
    std::ifstream stream(path, std::ios::binary);
    Mesh rejected;
    const QString out = captureLog([&] { QVERIFY(!loadMesh(path, stream, rejected)); });
    QVERIFY(out.contains("Unknown file type STL"));
    QVERIFY(rejected.faces.empty());
    Mesh read;
    captureLog([&] {
        QVERIFY(!isAsciiStl(stream));
        QVERIFY(readBinaryStl(stream, read));
    });
    QCOMPARE(read.faces.size(), std::size_t(2000));
}

TEST_GUILESS_MAIN(TestMeshFiles)
#include "tst_MeshFiles.moc"
