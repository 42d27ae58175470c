/*
 * Loads small STL and OBJ files, made in memory, through load() and checks the vertices,
 * half-edges, faces and slice heights of the resulting Mesh. A test with a _data function runs
 * once for each row and fetches that row's columns by name. The log returned by captureLog is a
 * second result under test, since skipped facets, refused extensions and raised heights are told
 * there. Slice heights are checked in two steps: computeSliceHeights plans them from the mesh, and
 * assignSliceHeights sorts half-edges under given heights. Its result is held against
 * referenceAssignment, which also rewrites the heights passed to it, so it gets a vector of its
 * own.
 */
#include "MeshFixtures.h"

#include <QTest>
#include "tests/support/TestMain.h"
#include <limits>

using namespace STLSlicerN;
using namespace MeshFixtures;

// Qt Test pairs each slot with the slot of the same name plus _data, so a test and its data
// function must be renamed together. Each test builds its own Mesh, so no test depends on the
// order of the slots.
class TestMesh : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cubeStructure_data();
    void cubeStructure();
    void cornersMergeWithinTolerance_data();
    void cornersMergeWithinTolerance();
    void extensionChoosesReader_data();
    void extensionChoosesReader();
    void unusableFacetsAreDropped_data();
    void unusableFacetsAreDropped();
    void stlNormals_data();
    void stlNormals();
    void everySolidOfAnAsciiFileIsRead();
    void objFaces_data();
    void objFaces();
    void objReadsOnlyItsOwnFaces();
    void objNumberFormats();
    void thirdHalfEdgeOnAnEdgeTakesTheTwin();
    void sliceHeights_data();
    void sliceHeights();
    void heightOnHorizontalEdgeIsRaised();
    void raisedHeightOnAnotherHorizontalEdgeRisesAgain();
};

void TestMesh::cubeStructure_data()
{
    // Binary STL contains zero bytes. QByteArray::fromStdString takes the length from the string,
    // so they survive the way through the column.
    QTest::addColumn<QByteArray>("file");
    // The first vertex id depends on the reader: it is 0 for ASCII files and 1 for binary ones.
    QTest::addColumn<int>("firstId");
    QTest::newRow("ascii") << QByteArray::fromStdString(asciiStl(cube())) << 0;
    QTest::newRow("ascii, upper-case keywords") << QByteArray::fromStdString(asciiStl(cube(), true)) << 0;
    QTest::newRow("binary") << QByteArray::fromStdString(binaryStl(cube())) << 1;
    // Judged by its size, not by its first five bytes.
    QTest::newRow("binary, header begins with solid") << QByteArray::fromStdString(binaryStl(cube(), "solid cube")) << 1;
}

void TestMesh::cubeStructure()
{
    QFETCH(QByteArray, file);
    QFETCH(int, firstId);
    Mesh mesh;
    QVERIFY(load(file.toStdString(), "cube.stl", mesh));
    // Twelve triangles name 36 corners; 8 vertices are left only if equal corners were merged. The
    // half-edges are not merged: 12 faces x 3 = 36.
    QCOMPARE(mesh.vertices.size(), std::size_t(8));
    QCOMPARE(mesh.halfEdges.size(), std::size_t(36));
    QCOMPARE(mesh.faces.size(), std::size_t(12));
    // The loop looks for the minimum instead of taking vertices[0], so the check does not depend
    // on the order of the list.
    int lowest = 100;
    for (const Vertex* v : mesh.vertices)
        lowest = std::min(lowest, v->id);
    QCOMPARE(lowest, firstId);
    // The cube is closed, so each half-edge needs a twin on the neighbouring face. The link must
    // lead back, and the twin's origin must be this one's other end: two neighbours run their
    // common edge in opposite directions.
    for (const HalfEdge* h : mesh.halfEdges) {
        QVERIFY(h->twin);
        QCOMPARE(h->twin->twin, h);
        QCOMPARE(h->twin->origin, h->otherEnd());
        // Loading assigns no slice, and -1 stands for that; 0 would already be the index of a
        // slice.
        QCOMPARE(h->sliceIndex, -1);
    }
    // Facets in file order: top, bottom, then the four sides, two each.
    const float slopes[12] = {90, 90, -90, -90, 0, 0, 0, 0, 0, 0, 0, 0};
    // Face f owns three half-edges with consecutive ids from 3 * f, so face 4 starts at half-edge
    // 12. This holds for STL, where both counts start at 0; in objFaces they start at 1.
    for (int f = 0; f < 12; ++f) {
        QCOMPARE(mesh.faces[f]->id, f);
        QCOMPARE(mesh.faces[f]->firstHalfEdge->id, 3 * f);
        QCOMPARE(mesh.faces[f]->slope, slopes[f]);
    }
}

// The two rows enclose the merge tolerance between 5e-6 and 2e-5. Merged, the six corners become 3
// + 3 - 2 = 4 and the common edge is linked from both sides; unmerged, all six stay and nothing is
// linked.
void TestMesh::cornersMergeWithinTolerance_data()
{
    QTest::addColumn<float>("offset");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<int>("twins");
    QTest::newRow("5e-6 apart: one corner") << 5e-6f << 4 << 2;
    QTest::newRow("2e-5 apart: two corners") << 2e-5f << 6 << 0;
}

void TestMesh::cornersMergeWithinTolerance()
{
    QFETCH(float, offset);
    QFETCH(int, vertices);
    QFETCH(int, twins);
    // Two triangles over the edge from (1, 0) to (0, 1); the second one's copies of the shared
    // corners are moved by `offset` in every coordinate.
    Triangles t;
    addTriangle(t, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // Near 1 neighbouring floats lie about 1.2e-7 apart, so 1 + 5e-6 is still told apart from 1
    // and the merge has something to decide.
    addTriangle(t, {1 + offset, offset, offset}, {1, 1, 0}, {offset, 1 + offset, offset});
    Mesh mesh;
    // Binary STL stores the floats themselves, so no rounding to decimals changes the offset on
    // its way to the reader.
    QVERIFY(load(binaryStl(t), "two.stl", mesh));
    QCOMPARE(int(mesh.vertices.size()), vertices);
    // Counts half-edges, not edges: one common edge adds 2.
    int linked = 0;
    for (const HalfEdge* h : mesh.halfEdges)
        linked += h->twin != nullptr;
    QCOMPARE(linked, twins);
}

// The bytes are the same cube in each row and only the name given with them changes, so only the
// name can decide the result. The extension is matched by case: "STL" is refused although "stl" is
// read.
void TestMesh::extensionChoosesReader_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("printed");
    QTest::newRow("stl") << "Module/STL/buffer.stl" << true << "Loaded mesh: ";
    QTest::newRow("upper-case STL") << "part.STL" << false << "Unknown file type STL\n";
    QTest::newRow("last dot counts") << "part.stl.txt" << false << "Unknown file type txt\n";
    QTest::newRow("no dot: the whole path") << "Module/part" << false << "Unknown file type Module/part\n";
}

void TestMesh::extensionChoosesReader()
{
    QFETCH(QString, path);
    QFETCH(bool, loaded);
    QFETCH(QString, printed);
    Mesh mesh;
    bool result = false;
    // captureLog returns the log text, so the result of the load leaves the lambda through a
    // captured variable.
    const QString out = captureLog([&] { result = load(binaryStl(cube()), path.toStdString(), mesh); });
    QCOMPARE(result, loaded);
    QVERIFY2(out.contains(printed), qPrintable(out));
    // A refused file must leave the mesh empty, not partly filled.
    QCOMPARE(mesh.faces.size(), std::size_t(loaded ? 12 : 0));
    QCOMPARE(mesh.vertices.size(), std::size_t(loaded ? 8 : 0));
}

// Each row but the last spoils one of the cube's 12 facets and expects the other 11 to be loaded:
// a bad facet is dropped and does not fail the file.
void TestMesh::unusableFacetsAreDropped_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("faces");
    const std::string good = asciiStl(cube());
    // Replaces the first match only, so one facet is spoiled although other facets share the
    // corner (10, 0, 10). The text must occur in the file: otherwise find gives npos and replace
    // throws std::out_of_range, so a changed number format in asciiStl cannot pass unnoticed as an
    // unspoiled cube.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return QByteArray::fromStdString(text);
    };
    QTest::newRow("letters for a corner") << replaced("vertex 10 0 10", "vertex ten 0 10") << 11;
    QTest::newRow("two numbers for a corner") << replaced("vertex 10 0 10", "vertex 10 0") << 11;
    QTest::newRow("unreadable normal") << replaced("facet normal 0 0 1", "facet normal up") << 11;
    // Library functions such as strtof read "nan" and "-inf" as valid numbers, so checking that a
    // number could be parsed does not catch these two rows.
    QTest::newRow("not a number") << replaced("vertex 10 0 10", "vertex nan 0 10") << 11;
    QTest::newRow("infinite") << replaced("vertex 10 0 10", "vertex 10 -inf 10") << 11;
    // 2e9 is a finite float, so a check for finite values alone would let it through.
    QTest::newRow("too far away") << replaced("vertex 10 0 10", "vertex 10 0 2e9") << 11;
    // rfind finds the last facet's "outer loop". Its "facet normal" line stays but its corners are
    // gone, so the file holds 11 whole facets and a begun one, which counts as skipped.
    QTest::newRow("cut short at the end") << QByteArray::fromStdString(good.substr(0, good.rfind("outer loop"))) << 11;
    Triangles far = cube();
    far[3].corners[1].x = std::numeric_limits<float>::infinity();
    QTest::newRow("binary, infinite") << QByteArray::fromStdString(binaryStl(far)) << 11;
    std::string cut = binaryStl(cube());
    // A binary STL takes 84 bytes plus 50 for each facet, 684 for the cube. With 674 left, the
    // count still says 12 while the last record is incomplete.
    cut.resize(cut.size() - 10);
    // The size no longer matches the count: read as ASCII, which finds nothing.
    QTest::newRow("binary cut short") << QByteArray::fromStdString(cut) << 0;
}

void TestMesh::unusableFacetsAreDropped()
{
    QFETCH(QByteArray, file);
    QFETCH(int, faces);
    Mesh mesh;
    // A failing QVERIFY returns from the lambda only: the failure is recorded and the checks below
    // still run.
    const QString out = captureLog([&] { QVERIFY(load(file.toStdString(), "part.stl", mesh)); });
    QCOMPARE(int(mesh.faces.size()), faces);
    // The row with 0 faces is left out: the ASCII reader finds no facet in it at all, so there is
    // none to report as skipped.
    if (faces == 11)
        QVERIFY2(out.contains("Skipped 1 facets"), qPrintable(out));
    // Looks at the vertices and not at the faces, so that a dropped facet cannot leave an infinite
    // or NaN corner behind in the mesh.
    for (const Vertex* v : mesh.vertices)
        QVERIFY(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z));
}

// The file's normal is kept if its length is close to 1; otherwise the normal comes from the
// corners. The rows try both sides of that choice with both readers.
void TestMesh::stlNormals_data()
{
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QList<float>>("normal");
    QTest::addColumn<QList<float>>("expected");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first facet is the cube's top: its corners give (0, 0, 1).
    QTest::newRow("unit normal kept as written") << true << QList<float>{0.6f, 0, 0.8f} << QList<float>{0.6f, 0, 0.8f};
    // 0.707 x 0.707 x 2 = 0.9997, a length of about 0.99985: rounding to three decimals must not
    // cost a facet its normal. The values are kept as they are, not scaled to length 1.
    QTest::newRow("three decimals count as unit") << false << QList<float>{0.707f, 0, 0.707f} << QList<float>{0.707f, 0, 0.707f};
    QTest::newRow("zero") << true << QList<float>{0, 0, 0} << QList<float>{0, 0, 1};
    QTest::newRow("zero, ascii") << false << QList<float>{0, 0, 0} << QList<float>{0, 0, 1};
    QTest::newRow("too long") << true << QList<float>{0, 0, 2} << QList<float>{0, 0, 1};
    QTest::newRow("too short") << false << QList<float>{0, 0.5f, 0} << QList<float>{0, 0, 1};
    // With a NaN in it the length is NaN too, and every < or > comparison with that is false. Only
    // a check that accepts good lengths, not one that rejects bad ones, sends this row to the
    // corners.
    QTest::newRow("not a number") << true << QList<float>{nan, 0, 1} << QList<float>{0, 0, 1};
}

void TestMesh::stlNormals()
{
    QFETCH(bool, binary);
    QFETCH(QList<float>, normal);
    QFETCH(QList<float>, expected);
    Triangles t = cube();
    t[0].normal = {normal[0], normal[1], normal[2]};
    Mesh mesh;
    captureLog([&] { QVERIFY(load(binary ? binaryStl(t) : asciiStl(t), "part.stl", mesh)); });
    QCOMPARE(mesh.faces.size(), std::size_t(12));
    const Face* top = mesh.faces[0];
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<float>{top->normal[0], top->normal[1], top->normal[2]}), expected);
    // The slope must follow the normal that was chosen: for {0.6, 0, 0.8} it belongs to 0.8, not
    // to the 1 that the corners would give.
    QCOMPARE(top->slope, Mesh::slopeOf(expected[2]));
}

void TestMesh::everySolidOfAnAsciiFileIsRead()
{
    // Two solids, with a blank line and a comment-like line between them.
    const std::string file = asciiStl(box(0, 0, 0, 5, 5, 5)) + "\n" + "exported part 2\n" + asciiStl(box(10, 0, 0, 5, 5, 5));
    Mesh mesh;
    captureLog([&] { QVERIFY(load(file, "part.stl", mesh)); });
    // Two boxes of 12 facets and 8 corners. They span 0 to 5 and 10 to 15 in X, so no corner of
    // one merges with the other. A reader that stopped at the first solid's end would give 12
    // faces.
    QCOMPARE(mesh.faces.size(), std::size_t(24));
    QCOMPARE(mesh.vertices.size(), std::size_t(16));
    for (const HalfEdge* h : mesh.halfEdges)
        QVERIFY(h->twin);
}

void TestMesh::objFaces_data()
{
    QTest::addColumn<QByteArray>("file");
    // The vertex ids around each face that is kept, in file order. OBJ numbers vertices from 1 and
    // the ids follow it, so the rings show the numbers as written in the file.
    QTest::addColumn<QList<QList<int>>>("rings");
    QTest::addColumn<int>("skipped");
    const QByteArray square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
    // The number before the first slash picks the vertex. The file declares no textures or
    // normals, so the numbers after it lead nowhere and must not matter.
    QTest::newRow("vertex/texture/normal words") << square + "f 1/1/1 2/2/2 3/3/3\n" << QList<QList<int>>{{1, 2, 3}} << 0;
    QTest::newRow("quad kept whole") << square + "f 1 2 3 4\n" << QList<QList<int>>{{1, 2, 3, 4}} << 0;
    // The face keeps four half-edges, one of them joining vertex 2 to itself, instead of shrinking
    // to a triangle.
    QTest::newRow("word without number repeats the previous")
        << square + "f 2 x 3 4\n" << QList<QList<int>>{{2, 2, 3, 4}} << 0;
    QTest::newRow("last line without line end") << square + "f 1 2 3\nf 1 3 4" << QList<QList<int>>{{1, 2, 3}, {1, 3, 4}} << 0;
    QTest::newRow("comments, groups, normals ignored")
        << "# part\no box\n" + square + "vn 0 0 1\nvt 0 0\ng side\nusemtl red\nf 1 2 3\n" << QList<QList<int>>{{1, 2, 3}} << 0;
    // A face line without any word gives neither a face nor a message, unlike a face with a wrong
    // number.
    QTest::newRow("face lines without numbers") << square + "f\nf \nf 1 2 3\n" << QList<QList<int>>{{1, 2, 3}} << 0;
    QTest::newRow("vertex number too high") << square + "f 1 2 5\nf 1 2 3\n" << QList<QList<int>>{{1, 2, 3}} << 1;
    // OBJ counts from 1, so 0 names no vertex. In the next row the leading x has no number before
    // it to repeat and ends up as 0 as well.
    QTest::newRow("vertex number 0") << square + "f 0 1 2\nf 1 2 3\n" << QList<QList<int>>{{1, 2, 3}} << 1;
    QTest::newRow("leading word without number is 0") << square + "f x 1 2\nf 1 2 3\n" << QList<QList<int>>{{1, 2, 3}} << 1;
    // A negative number counts back from the last vertex read before the face line.
    QTest::newRow("negative (relative) vertex numbers")
        << square + "f -1 -2 -3\nv 2 2 0\nf -1 -2/7 -3//2\nf 2 3 4\n" << QList<QList<int>>{{4, 3, 2}, {5, 4, 3}, {2, 3, 4}} << 0;
    // With four vertices read, -1 means 4 and -4 means 1, so -5 would be 0, which is no vertex.
    QTest::newRow("negative number before the first vertex") << square + "f -5 1 2\nf 1 2 3\n" << QList<QList<int>>{{1, 2, 3}} << 1;
    // About 1e20, which does not fit 64 bits either, so a wider integer type alone would not hold
    // it. The file still loads, with no face.
    QTest::newRow("vertex number beyond any int") << square + "f 1 2 99999999999999999999\n" << QList<QList<int>>{} << 1;
    // Vertex 5 was declared, so its number is in range; the face is skipped because of the
    // vertex's coordinate.
    QTest::newRow("vertex without usable coordinates")
        << square + "v 1 nan 0\nf 1 2 5\nf 1 2 3\n" << QList<QList<int>>{{1, 2, 3}} << 1;
}

void TestMesh::objFaces()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QList<int>>, rings);
    QFETCH(int, skipped);
    Mesh mesh;
    const QString out = captureLog([&] { QVERIFY(load(file.toStdString(), "part.obj", mesh)); });
    QCOMPARE(out.count("Skipped face"), skipped);
    QCOMPARE(int(mesh.faces.size()), rings.size());
    // Runs on over all faces. With the face ids it shows that a skipped face uses up no id: the
    // first face kept has id 1 and starts at half-edge 1, even if a skipped one stood before it.
    int halfEdgeId = 1;
    for (int f = 0; f < rings.size(); ++f) {
        const Face* face = mesh.faces[std::size_t(f)];
        QCOMPARE(face->id, f + 1);
        QList<int> ring;
        const HalfEdge* h = face->firstHalfEdge;
        // The end condition, being back at the first half-edge, already holds at the start, hence
        // do-while. The limit of 100 bounds the walk should next never lead back.
        do {
            QCOMPARE(h->id, halfEdgeId++);
            QCOMPARE(h->face, face);
            ring << h->origin->id;
            h = h->next;
        } while (h != face->firstHalfEdge && ring.size() < 100);
        QCOMPARE(ring, rings.at(f));
    }
    QVERIFY(out.contains(QString("  %1 faces in OBJ file.").arg(rings.size())));
}

void TestMesh::objReadsOnlyItsOwnFaces()
{
    // Two loads in one process: anything the reader kept from the first file would show in the
    // second as extra faces, or as vertex numbers that go on from 4.
    Mesh first;
    QVERIFY(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 1\nf 1 2 3\nf 2 4 3\n", "a.obj", first));
    Mesh second;
    QVERIFY(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 3 2 1\n", "b.obj", second));
    QCOMPARE(first.faces.size(), std::size_t(2));
    QCOMPARE(second.faces.size(), std::size_t(1));
    QCOMPARE(second.halfEdges.size(), std::size_t(3));
    // (A - P) x (B - A), normalised: this ring runs clockwise seen from above.
    QCOMPARE(second.faces[0]->normal[2], -1.0f);
    // A normal of (0, 0, -1) gives -90, as for the cube's bottom.
    QCOMPARE(second.faces[0]->slope, -90.0f);
}

void TestMesh::objNumberFormats()
{
    Mesh mesh;
    // A coordinate beyond a float keeps its vertex number but not its place in the mesh.
    QVERIFY(load("v +1 +2. +3.0\nv 1e2 2.e1 3.1e2\nv -1E-2 .5 3.1+e2\nv 0 0 1e70\nv 4 4 4\n", "n.obj", mesh));
    QCOMPARE(mesh.vertices.size(), std::size_t(4));
    // The vertex with 1e70 is missing from the list, so index 3 holds number 5. From there on
    // index and id no longer go together, and faces refer to the id.
    QCOMPARE(mesh.vertices[3]->id, 5);
    QCOMPARE(mesh.computeSliceHeights(1).maxZ, 310.0f);
    // "3.1+e2" is not one number: reading stops at the plus sign and keeps 3.1, not 310.
    const float expected[3][3] = {{1, 2, 3}, {100, 20, 310}, {-0.01f, 0.5f, 3.1f}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(mesh.vertices[std::size_t(i)]->id, i + 1);
        QCOMPARE(mesh.vertices[std::size_t(i)]->x, expected[i][0]);
        QCOMPARE(mesh.vertices[std::size_t(i)]->y, expected[i][1]);
        QCOMPARE(mesh.vertices[std::size_t(i)]->z, expected[i][2]);
    }
}

void TestMesh::thirdHalfEdgeOnAnEdgeTakesTheTwin()
{
    // Three triangles on the edge 1-2 (a fin): the first half-edge on it is the stored one; the
    // second links with it, the third links itself and the stored one, the second keeps its twin.
    Mesh mesh;
    QVERIFY(load("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 -1 0\nv 0 0 1\nf 1 2 3\nf 2 1 4\nf 2 1 5\n", "fin.obj", mesh));
    // The edge 1-2 is each face's second half-edge (from the first corner to the second).
    HalfEdge* stored = mesh.faces[0]->firstHalfEdge->next;
    HalfEdge* second = mesh.faces[1]->firstHalfEdge->next;
    HalfEdge* third = mesh.faces[2]->firstHalfEdge->next;
    // In the ring 1 2 3 the half-edge with origin 2 lies on the edge 1-2: it joins its origin to
    // the corner before it. So firstHalfEdge, with origin 1, lies on the edge 3-1.
    QCOMPARE(stored->origin->id, 2);
    QCOMPARE(second->origin->id, 1);
    QCOMPARE(third->origin->id, 1);
    // On such an edge the links are not mutual: second leads to stored, but stored leads to third.
    // Code that follows twin twice does not come back to second.
    QCOMPARE(second->twin, stored);
    QCOMPARE(third->twin, stored);
    QCOMPARE(stored->twin, third);
    // Border half-edges keep no twin.
    QVERIFY(!mesh.faces[0]->firstHalfEdge->twin);
}

void TestMesh::sliceHeights_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<float>("step");
    QTest::addColumn<QString>("heights");
    // A wall from z 0 to 10, and horizontal triangles (faces looking straight up) at given
    // heights.
    auto mesh = [](std::initializer_list<float> plateaus, float top) {
        // The wall stands upright and 10 mm long at y 0, so it gives height and X range without a
        // flat face. The plateaus lie at y 1 to 2 and share no corner with it.
        Triangles t;
        addTriangle(t, {0, 0, 0}, {10, 0, 0}, {0, 0, top});
        for (float z : plateaus)
            addTriangle(t, {0, 1, z}, {1, 1, z}, {0, 2, z});
        return QByteArray::fromStdString(binaryStl(t));
    };
    // The levels count down from the top: 10 - 3 = 7, then 4, then 1, each raised by 1.1e-5; the
    // next, -2, lies below the mesh. The lowest height is the bottom's own candidate, 0 + 1.11e-5.
    QTest::newRow("10 mm, step 3") << mesh({}, 10) << 3.0f
                                   << heightsText({0.0000111f, 1.000011f, 4.000011f, 7.000011f});
    // Below the plateau the levels are measured from the plateau's candidate itself: 2.0000221
    // in decimals, 5.0000111f - 3 + 1.1e-5 in single precision.
    const float plateau = float(5 + 1.11e-5);
    // The plateau splits the count in two. From the top, 7 stays and 4 is already below the
    // plateau; from the plateau, 2 stays and -1 is below the mesh.
    QTest::newRow("flat face at 5") << mesh({5}, 10) << 3.0f
                                    << heightsText({0.0000111f, float((plateau - 3.0f) + 1.1e-5), plateau, 7.000011f});
    // Candidates are thinned by tenths, cut off and not rounded: 2.31 and 2.38 share tenth 23,
    // while 2.39 and 2.41 below fall into 23 and 24 though only 0.02 apart. Step 100 exceeds the
    // height, so no levels come between.
    QTest::newRow("same tenth: the lower stays") << mesh({2.31f, 2.38f}, 3) << 100.0f
                                                 << heightsText({0.0000111f, float(2.31f + 1.11e-5)});
    QTest::newRow("next tenth: both stay") << mesh({2.39f, 2.41f}, 3) << 100.0f
                                           << heightsText({0.0000111f, float(2.39f + 1.11e-5), float(2.41f + 1.11e-5)});
    // The plateau's candidate, 10.0000111, is above the mesh and would cut nothing. The levels are
    // 10 - 4 = 6 and 2.
    QTest::newRow("a plateau at the top lies above it") << mesh({10}, 10) << 4.0f
                                                        << heightsText({0.0000111f, 2.000011f, 6.000011f});
    // From the plateau's candidate (3.000005) one step down lands just above the bottom, below
    // the bottom's own candidate: the levels end there instead of climbing back up.
    const float nearBottom = float(3.000005 - 1.11e-5);
    QTest::newRow("level between the bottom and its candidate")
        << mesh({nearBottom}, 10) << 3.0f << heightsText({0.0000111f, float(nearBottom + 1.11e-5), 4.000011f, 7.000011f});
    // Counting down by 0 would never reach the bottom and a negative step would climb away from
    // it, so both leave the bottom's candidate alone.
    QTest::newRow("step 0: no level") << mesh({}, 10) << 0.0f << heightsText({0.0000111f});
    QTest::newRow("negative step: no level") << mesh({}, 10) << -3.0f << heightsText({0.0000111f});
    QTest::newRow("no facets") << QByteArray::fromStdString(binaryStl({})) << 3.0f << QString();
}

void TestMesh::sliceHeights()
{
    QFETCH(QByteArray, file);
    QFETCH(float, step);
    QFETCH(QString, heights);
    Mesh mesh;
    QVERIFY(load(file.toStdString(), "m.stl", mesh));
    MeshBounds bounds;
    const QString out = captureLog([&] { bounds = mesh.computeSliceHeights(step); });
    // Compared as text: QCOMPARE of two floats accepts a relative difference of 1e-5, so 7.000011
    // would pass for 7 there.
    QCOMPARE(heightsText(mesh.sliceHeights), heights);
    // Both vectors are read with the same index, so there must be one edge list for each height.
    QCOMPARE(mesh.edgesAtHeight.size(), mesh.sliceHeights.size());
    QCOMPARE(mesh.bounds.maxZ, bounds.maxZ);
    // Without vertices there is no extent to check. In the other rows the wall alone sets x from 0
    // to 10 and z from 0.
    if (!mesh.vertices.empty()) {
        QCOMPARE(bounds.minZ, 0.0f);
        QCOMPARE(bounds.minX, 0.0f);
        QCOMPARE(bounds.maxX, 10.0f);
        QVERIFY2(out.endsWith(QString("%1  0\n").arg(double(bounds.maxZ))), qPrintable(out));
    }
}

void TestMesh::heightOnHorizontalEdgeIsRaised()
{
    Mesh mesh;
    QVERIFY(load(binaryStl(cube()), "cube.stl", mesh));
    // 10 and 0 are the cube's top and bottom, where horizontal edges lie; 5 meets none. The
    // heights are not sorted, and the result must keep this order.
    std::vector<float> reference = {5, 10, 0};
    const auto expected = referenceAssignment(mesh, reference);
    const QString out = captureLog([&] { mesh.assignSliceHeights({5, 10, 0}); });
    QVERIFY(mesh.heightsNudged);
    QVERIFY2(out.contains(" recalculate\n"), qPrintable(out));
    QCOMPARE(heightsText(mesh.sliceHeights), heightsText({5, float(10 + 1e-4), float(0 + 1e-4)}));
    QCOMPARE(heightsText(reference), heightsText(mesh.sliceHeights));
    // The four vertical edges and the four diagonals of the sides, each from both faces.
    QCOMPARE(mesh.edgesAtHeight[0].size(), std::size_t(16));
    // 10.0001 lies above the cube, so nothing crosses it, whereas 0.0001 lies just inside and
    // meets the same 16 half-edges as 5.
    QCOMPARE(mesh.edgesAtHeight[1].size(), std::size_t(0));
    QCOMPARE(mesh.edgesAtHeight[2].size(), std::size_t(16));
    QVERIFY(mesh.edgesAtHeight == expected);
    QVERIFY(out.contains("slice: 5 edges: 16\n"));

    // The flag speaks of the latest assignment only: a second call must clear it and replace the
    // lists of the first.
    mesh.assignSliceHeights({2.5f});
    QVERIFY(!mesh.heightsNudged);
    QCOMPARE(mesh.edgesAtHeight[0].size(), std::size_t(16));
}

void TestMesh::raisedHeightOnAnotherHorizontalEdgeRisesAgain()
{
    // Horizontal edges at 2 and just where 2 lands when raised once. The second triangle comes
    // first, so the reference loop needs a further pass for it.
    const float once = float(2 + 1e-4);
    Triangles t;
    addTriangle(t, {5, 0, once}, {6, 0, once}, {5, 0, 3});
    addTriangle(t, {0, 0, 2}, {1, 0, 2}, {0, 0, 3});
    Mesh mesh;
    QVERIFY(load(binaryStl(t), "steps.stl", mesh));
    std::vector<float> reference = {2, 2.5f};
    const auto expected = referenceAssignment(mesh, reference);
    captureLog([&] { mesh.assignSliceHeights({2, 2.5f}); });
    // 2 rises to 2.0001, meets the other triangle's edge there and rises to 2.0002; 2.5 meets no
    // horizontal edge and stays.
    QCOMPARE(heightsText(mesh.sliceHeights), heightsText({float(once + 1e-4), 2.5f}));
    QCOMPARE(heightsText(reference), heightsText(mesh.sliceHeights));
    QVERIFY(mesh.edgesAtHeight == expected);
    // Above both horizontal edges each triangle is crossed on its two other sides: 2 x 2 = 4.
    QCOMPARE(mesh.edgesAtHeight[0].size(), std::size_t(4));
}

// The class has Q_OBJECT but stands in a .cpp file, so its moc output is included below it;
// without that the program would not link.
TEST_GUILESS_MAIN(TestMesh)
#include "tst_Mesh.moc"
