/*
 * Tests the mesh job from its settings to the finished program, at two levels. jobValues and
 * writeGcode are called directly with hand-made values and layers, while runJob or an STLSlicer
 * object takes an STL file, written just before, through the whole job. Programs are compared as
 * text: a fixed header, a fixed trailer and the plunges between them, whose depth is the layer's
 * height less the top of the mesh, or of the block if that is higher. The tests on cancelling,
 * destroying and restarting depend on when signals arrive: a direct connection runs in the thread
 * that emits, a queued one waits for the test's event loop.
 */
#include "MeshFixtures.h"
#include "MeshJobFixture.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/PoolGate.h"
#include "vantrell/XToGcode/STL_Slicer/STLSlicer.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include "tests/support/TestMain.h"
#include <algorithm>
#include <limits>

using namespace STLSlicerN;
using namespace MeshFixtures;
using namespace MeshJobFixture;

namespace {

// Gives the name back so that it can go straight into jobSettings. WriteOnly empties an existing
// file, so a row that uses a name again does not see the bytes of the row before. The file is
// closed when the function returns, before a job opens it.
std::string writeMesh(const std::string& name, const std::string& bytes)
{
    QFile file(QString::fromStdString(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), qint64(bytes.size()));
    return name;
}

// The Z of each plunge, in program order.
QStringList plunges(const QString& program)
{
    QStringList depths;
    for (const QString& line : program.split('\n')) {
        // The space after Z tells a plunge, "G1 Z -1.00", from the rise "G0 Z5". The prefix is
        // five characters long, so mid(5) leaves the number.
        if (line.startsWith("G1 Z "))
            depths << line.mid(5);
    }
    return depths;
}

// Turns millimetres into the whole thousandths that the paths are made of: 12.4 becomes 12400. The
// product of two doubles can fall just short of the whole number, and a plain cast would then lose
// a unit, hence llround.
ClipperLib::Paths onePath(std::initializer_list<std::pair<double, double>> points)
{
    ClipperLib::Path path;
    for (const auto& [x, y] : points)
        path.push_back({ClipperLib::cInt(std::llround(x * 1000)), ClipperLib::cInt(std::llround(y * 1000))});
    return {path};
}

// `t` turned so that its y axis stands up: a prism's profile lies on the table.
Triangles standing(const Triangles& t)
{
    Triangles turned;
    // Swapping two axes mirrors the mesh: the corners' order swaps too, to keep it outside.
    for (const Triangle& triangle : t) {
        // A corner at x 90, y 5, z 30 goes to (90, 30, 5): the prism's length becomes its height.
        const auto up = [](const Point& p) { return Point{p.x, p.z, p.y}; };
        addTriangle(turned, up(triangle.corners[0]), up(triangle.corners[2]), up(triangle.corners[1]));
    }
    return turned;
}

// F and S carry the 800 and 12000 that the writer tests pass in. The whole jobs are compared with
// the same lines, so jobSettings must hold the same two values.
const QStringList header = {"G0 Z5", "F800.00", "S12000.00", "M3"};
const QStringList trailer = {"G92.1", "G0 Z0", "M5"};

} // namespace

class TestSTLSlicer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void jobValues_data();
    void jobValues();
    void writerClosedPath_data();
    void writerClosedPath();
    void writerOnePointPath_data();
    void writerOnePointPath();
    void writerOrder();
    void writerStopsBelowTheBlock();
    void facingLayersComeFirst_data();
    void facingLayersComeFirst();
    void emptyProgram_data();
    void emptyProgram();
    void meshMustFitTheTable_data();
    void meshMustFitTheTable();
    void normalsFromTheCorners_data();
    void normalsFromTheCorners();
    void diagnosticsGoToTheLogOnly();
    void cancelAndTimeLimitEndTheJob();
    void programOfACube();
    void sameTextWithOneAndManyThreads();
    void destroyingARunningJobCancelsAndWaitsForIt();
    void startWhileRunningIsRefused();
};

void TestSTLSlicer::jobValues_data()
{
    QTest::addColumn<float>("thickness");
    QTest::addColumn<float>("cutHeight");
    QTest::addColumn<float>("depthPerPass");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<float>("cutDepth");
    QTest::addColumn<float>("depthStep");
    QTest::addColumn<float>("finishStep");
    QTest::addColumn<float>("maxDepth");
    // Finishing step: the smallest of depth per pass, 0.1 and the diameter. Mesh height 20.
    QTest::newRow("cut height beyond the block") << 10.0f << 15.0f << 2.0f << 3.0f << 10.0f << 2.0f << 0.1f << 10.0f;
    // The cut depth is the smaller of cut height and block thickness: 5 of 5 and 10 here, 10 of 15
    // and 10 in the row above.
    QTest::newRow("cut height within the block") << 10.0f << 5.0f << 2.0f << 3.0f << 5.0f << 2.0f << 0.1f << 5.0f;
    // A thickness of -1 stands for the mesh's own height and must not take part in the comparison,
    // where it would be the smallest.
    QTest::newRow("block as high as the mesh") << -1.0f << 5.0f << 2.0f << 3.0f << 5.0f << 2.0f << 0.1f << 5.0f;
    // A cut height of -1 means no limit and is passed on as -1. The depth then comes from the
    // mesh, 20, and not from the 10 mm block.
    QTest::newRow("no depth limit") << 10.0f << -1.0f << 2.0f << 3.0f << -1.0f << 2.0f << 0.1f << 20.0f;
    // A pass cannot be deeper than the whole cut, so 6 becomes 4. Without a limit, in the next
    // row, there is nothing to compare with and 6 stays.
    QTest::newRow("pass deeper than the cut") << 10.0f << 4.0f << 6.0f << 3.0f << 4.0f << 4.0f << 0.1f << 4.0f;
    QTest::newRow("pass deeper, no limit") << 10.0f << -1.0f << 6.0f << 3.0f << -1.0f << 6.0f << 0.1f << 20.0f;
    QTest::newRow("thin passes") << 10.0f << 5.0f << 0.05f << 3.0f << 5.0f << 0.05f << 0.05f << 5.0f;
    QTest::newRow("fine cutter") << 10.0f << 5.0f << 2.0f << 0.02f << 5.0f << 2.0f << 0.02f << 5.0f;
}

void TestSTLSlicer::jobValues()
{
    QFETCH(float, thickness);
    QFETCH(float, cutHeight);
    QFETCH(float, depthPerPass);
    QFETCH(float, diameter);
    STLSlicerSettings s = jobSettings("part.stl");
    s.thickness = thickness;
    s.cutHeight = cutHeight;
    s.depthPerPass = depthPerPass;
    s.diameter = diameter;
    const STLSlicer::JobValues v = STLSlicer::jobValues(s);
    // QTEST fetches the expected value from the column it names, so the four result columns need
    // no QFETCH.
    QTEST(v.cutDepth, "cutDepth");
    QTEST(v.depthStep, "depthStep");
    QTEST(v.finishStep, "finishStep");
    // The mesh's height is not part of the settings, so the deepest cut is a function of it while
    // the other values are fixed.
    QTEST(v.maxDepth(20), "maxDepth");
}

void TestSTLSlicer::writerClosedPath_data()
{
    QTest::addColumn<float>("minX");
    QTest::addColumn<float>("minY");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::newRow("origin at 0, 0") << 0.0f << 0.0f << " X12.40 Y3.10" << " X12.90 Y3.10" << " X12.90 Y3.60";
    // Coordinates are written relative to the mesh's lower-left corner: 12.4 - 10 = 2.40 and 3.1 -
    // (-2) = 5.10.
    QTest::newRow("relative to the lower-left corner") << 10.0f << -2.0f << " X2.40 Y5.10" << " X2.90 Y5.10" << " X2.90 Y5.60";
}

void TestSTLSlicer::writerClosedPath()
{
    QFETCH(float, minX);
    QFETCH(float, minY);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    // The job is never started: what writeGcode puts into lines comes from its arguments alone.
    STLSlicer job;
    MeshBounds bounds;
    bounds.maxZ = 10;
    bounds.minX = minX;
    bounds.minY = minY;
    QStringList lines;
    // One roughing layer 0.5 mm below the top at 10 mm.
    job.writeGcode(800, 12000, {onePath({{12.4, 3.1}, {12.9, 3.1}, {12.9, 3.6}})}, {9.5f}, bounds, 10,
                   {{Rough, 9.5f, {}}}, lines);
    // A path rises to 5, moves over its first point, plunges to 9.5 - 10 = -0.50 and repeats the
    // first point as a cutting move. A roughing path then returns to that point, so it stands
    // three times in the text.
    const QStringList body = {"G0 Z5", "G0" + first, "G1 Z -0.50", "G1" + first, "G1" + second, "G1" + third, "G1" + first};
    QCOMPARE(lines, header + body + trailer);
}

void TestSTLSlicer::writerOnePointPath_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lines");
    // Rise, move, plunge, the point and the point again to close the path: 5 lines. A finishing
    // path leaves out the closing move and has 4.
    QTest::newRow("roughing") << int(Rough) << 5;
    QTest::newRow("diameter roughing") << int(DiameterRough) << 5;
    QTest::newRow("finishing: stays open") << int(Finish) << 4;
}

void TestSTLSlicer::writerOnePointPath()
{
    QFETCH(int, kind);
    QFETCH(int, lines);
    STLSlicer job;
    MeshBounds bounds;
    bounds.maxZ = 4;
    QStringList written;
    job.writeGcode(800, 12000, {onePath({{1, 2}})}, {3}, bounds, 4, {{kind, 3, {}}}, written);
    QCOMPARE(written.size(), header.size() + lines + trailer.size());
    // The four lines that all three kinds share; the layer at 3 lies 1 mm below the top at 4.
    QCOMPARE(written.mid(header.size(), 4), (QStringList{"G0 Z5", "G0 X1.00 Y2.00", "G1 Z -1.00", "G1 X1.00 Y2.00"}));
}

void TestSTLSlicer::writerOrder()
{
    STLSlicer job;
    MeshBounds bounds;
    bounds.maxZ = 3;
    QStringList lines;
    // Path list 0 belongs to the highest layer; within a list the last path is written first.
    ClipperLib::Paths upper = onePath({{1, 1}, {2, 1}});
    upper.push_back(onePath({{5, 5}, {6, 5}})[0]);
    // Heights and layers run from the lowest up, but the path lists from the highest down. So
    // `upper`, list 0, belongs to the layer at 2 and is cut at 2 - 3 = -1.00, and list 1 to the
    // layer at 1, cut at -2.00.
    job.writeGcode(800, 12000, {upper, onePath({{8, 8}, {9, 8}})}, {1, 2}, bounds, 3,
                   {{Finish, 1, {}}, {Rough, 2, {}}}, lines);
    // Leaves out 4 header and 3 trailer lines, 7 in all. The last path belongs to the finishing
    // layer, so unlike the two before it, it does not return to its start.
    QCOMPARE(lines.mid(4, lines.size() - 7),
             (QStringList{"G0 Z5", "G0 X5.00 Y5.00", "G1 Z -1.00", "G1 X5.00 Y5.00", "G1 X6.00 Y5.00", "G1 X5.00 Y5.00",
                          "G0 Z5", "G0 X1.00 Y1.00", "G1 Z -1.00", "G1 X1.00 Y1.00", "G1 X2.00 Y1.00", "G1 X1.00 Y1.00",
                          "G0 Z5", "G0 X8.00 Y8.00", "G1 Z -2.00", "G1 X8.00 Y8.00", "G1 X9.00 Y8.00"}));
}

void TestSTLSlicer::writerStopsBelowTheBlock()
{
    STLSlicer job;
    MeshBounds bounds;
    bounds.maxZ = 10;
    QStringList lines;
    // A 5 mm block: the layer 8 mm below the top ends the program; the one below it has paths too.
    const ClipperLib::Paths path = onePath({{1, 1}, {2, 1}});
    job.writeGcode(800, 12000, {path, path, path, path}, {1, 2, 6, 10}, bounds, 5,
                   {{Rough, 1, {}}, {Rough, 2, {}}, {Rough, 6, {}}, {Rough, 10, {}}}, lines);
    // From the top: 10 - 10 = 0.00 and 6 - 10 = -4.00 are written; 2 - 10 = -8.00 would lie below
    // the 5 mm block.
    QCOMPARE(plunges(lines.join('\n')), (QStringList{"0.00", "-4.00"}));
    // Stopping early must not lose the trailer, whose M5 stops the spindle.
    QCOMPARE(lines.mid(lines.size() - 3), trailer);
}

void TestSTLSlicer::facingLayersComeFirst_data()
{
    QTest::addColumn<float>("thickness");
    QTest::addColumn<QStringList>("firstPlunges");
    // The mesh's layers start at 9.000011, 1 mm below its top; facing layers at 10, 11, 12 and 12
    // again, from the top.
    QTest::newRow("block 2 mm higher") << 12.0f << QStringList{"0.00", "-1.00", "-2.00", "-3.00"};
    QTest::newRow("block as high as the mesh") << 10.0f << QStringList{"-1.00", "-2.00"};
}

void TestSTLSlicer::facingLayersComeFirst()
{
    QFETCH(float, thickness);
    QFETCH(QStringList, firstPlunges);
    STLSlicerSettings s = jobSettings(writeMesh("cube.stl", binaryStl(cube(10))));
    s.thickness = thickness;
    // The depth limit grows with the block, so the cut may reach the bottom of the block and not
    // just 10 mm down.
    s.cutHeight = thickness;
    const QString program = runJob(s);
    const QStringList all = plunges(program);
    // Each path has a plunge of its own, so a layer with several paths repeats its depth. Equal
    // neighbours are folded into one entry, and so are the two facing layers at 12, which both
    // give 0.00.
    QStringList depths;
    for (const QString& z : all) {
        if (depths.isEmpty() || depths.back() != z)
            depths << z;
    }
    QCOMPARE(depths.mid(0, firstPlunges.size()), firstPlunges);
    if (thickness > 10) {
        // Each facing layer runs the same rings; the top is faced twice.
        QCOMPARE(all.count("0.00"), 2 * all.count("-1.00"));
        // Compares numbers of paths, not their points: a facing layer that lost or gained a ring
        // would show here.
        QCOMPARE(all.count("-1.00"), all.count("-2.00"));
    }
}

void TestSTLSlicer::emptyProgram_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("path");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<float>("depthPerPass");
    QTest::addColumn<float>("finishStep");
    QTest::addColumn<QString>("reason");
    const QByteArray cubeFile = QByteArray::fromStdString(binaryStl(cube()));
    const QString noMesh = "The file holds no mesh: no facet or face could be read.";
    const QString noCutter = "The cutter's diameter, depth per pass and finishing step must be greater than 0.";
    Triangles level;
    // All three corners lie at z 2, so the mesh has a face but no height.
    addTriangle(level, {0, 0, 2}, {5, 0, 2}, {0, 5, 2});
    QTest::newRow("no facets") << QByteArray::fromStdString(binaryStl({})) << "part.stl" << 3.0f << 1.0f << 0.1f << noMesh;
    // The file is never written for this row, so there is nothing to open. An unreadable file and
    // a file without facets end with the same reason.
    QTest::newRow("unreadable file") << QByteArray() << "missing/part.stl" << 3.0f << 1.0f << 0.1f << noMesh;
    QTest::newRow("unknown extension") << cubeFile << "part.STL" << 3.0f << 1.0f << 0.1f << noMesh;
    QTest::newRow("flat mesh: no slice height")
        << QByteArray::fromStdString(binaryStl(level)) << "part.stl" << 3.0f << 1.0f << 0.1f
        << "The mesh is flat: it has no height to cut.";
    QTest::newRow("no area in any slice: outline fails")
        << QByteArray::fromStdString(binaryStl(wall())) << "part.stl" << 3.0f << 1.0f << 0.1f
        << "The mesh gives no outline to cut around: its faces form no closed cross-section.";
    // From here on the mesh is the good cube, so the refusal can only come from the settings.
    QTest::newRow("zero diameter") << cubeFile << "part.stl" << 0.0f << 1.0f << 0.1f << noCutter;
    QTest::newRow("zero depth per pass") << cubeFile << "part.stl" << 3.0f << 0.0f << 0.1f << noCutter;
    QTest::newRow("negative finishing step") << cubeFile << "part.stl" << 3.0f << 1.0f << -0.1f << noCutter;
}

void TestSTLSlicer::emptyProgram()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, path);
    QFETCH(float, diameter);
    QFETCH(float, depthPerPass);
    QFETCH(float, finishStep);
    QFETCH(QString, reason);
    // writeMesh would not make the directory; the row needs the file to be absent.
    if (!path.startsWith("missing"))
        writeMesh(path.toStdString(), file.toStdString());
    STLSlicerSettings s = jobSettings(path.toStdString());
    s.diameter = diameter;
    s.depthPerPass = depthPerPass;
    s.finishStep = finishStep;
    int signalCount = 0;
    QString failure;
    // The path, the cutter values or the mesh may be at fault, but the job ends in the same way:
    // an empty program, one signal and a reason. Without the signal a caller waiting for the end
    // would never hear of it.
    QCOMPARE(runJob(s, 0, &signalCount, &failure), QString());
    QCOMPARE(signalCount, 1);
    QCOMPARE(failure, reason);
}

void TestSTLSlicer::meshMustFitTheTable_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<float>("diameter");
    // With an empty size the check against the table falls away, but the limit of 100000 mm still
    // holds, as the first row shows.
    QTest::addColumn<QSizeF>("table");   // mm; empty: not known
    QTest::addColumn<QString>("reason"); // empty: the mesh is sliced
    const auto stl = [](const Triangles& triangles) { return QByteArray::fromStdString(binaryStl(triangles)); };
    const QSizeF table(300, 200);
    // Sliced one step at a time, a kilometre takes a million layers: refused before the first.
    const QString kilometre = "The mesh measures 1000000 × 1000000 × 1000000 mm and lies beyond any machine's reach "
                              "(100000 mm): it is not sliced.";
    QTest::newRow("1 km cube, table not known") << stl(cube(1000000)) << 3.0f << QSizeF() << kilometre;
    QTest::newRow("1 km cube, 300 x 200 table") << stl(cube(1000000)) << 3.0f << table << kilometre;
    // The outer outline runs 0.57 diameters round the part: 1.71 mm for a 3 mm cutter.
    QTest::newRow("longer than the table")
        << stl(box(0, 0, 0, 400, 100, 10)) << 3.0f << table
        << "The mesh measures 400 × 100 × 10 mm; with the paths of the 3 mm cutter around it the program would measure "
           "403.42 × 103.42 mm, larger than the machine's table of 300 × 200 mm.";
    QTest::newRow("deeper than the table, fractions of a millimetre")
        << stl(box(0, 0, 0, 100, 200.25f, 2.5f)) << 3.0f << table
        << "The mesh measures 100 × 200.25 × 2.5 mm; with the paths of the 3 mm cutter around it the program would "
           "measure 103.42 × 203.67 mm, larger than the machine's table of 300 × 200 mm.";
    QTest::newRow("as large as the table: the paths around it are not")
        << stl(box(0, 0, 0, 300, 200, 2)) << 3.0f << table
        << "The mesh measures 300 × 200 × 2 mm; with the paths of the 3 mm cutter around it the program would measure "
           "303.42 × 203.42 mm, larger than the machine's table of 300 × 200 mm.";
    // 296.5 + 2 x 1.71 = 299.92 and 196.5 + 3.42 = 199.92, so the paths just fit 300 x 200.
    QTest::newRow("the table less the paths around it") << stl(box(0, 0, 0, 296.5f, 196.5f, 2)) << 3.0f << table << QString();
    // 0.57 x 10 = 5.7 mm on each side gives 290 + 11.4 = 301.4. With the 3 mm cutter the same part
    // would need 293.42 and fit.
    QTest::newRow("a larger cutter's paths reach farther")
        << stl(box(0, 0, 0, 290, 100, 2)) << 10.0f << table
        << "The mesh measures 290 × 100 × 2 mm; with the paths of the 10 mm cutter around it the program would measure "
           "301.4 × 111.4 mm, larger than the machine's table of 300 × 200 mm.";
    // A roof whose ridge points along X at 62 degrees: the outline's mitred tip lies 1.71 mm /
    // sin 31 degrees = 3.32 mm beyond it, more than the margin the mesh's size allows for.
    QTest::newRow("a sharp corner's outline reaches farther")
        << stl(standing(prism({{0, 0}, {40, 0}, {90, 30}, {40, 60}, {0, 60}}, 5))) << 3.0f << QSizeF(94, 100)
        << "The mesh measures 90 × 60 × 5 mm; with the paths of the 3 mm cutter around it the program would measure "
           "95.03 × 63.42 mm, larger than the machine's table of 94 × 100 mm.";
    // The program starts from the mesh's own lower-left corner, so 5000 mm of distance from the
    // origin adds nothing to its extent.
    QTest::newRow("small, far from the origin: its size counts")
        << stl(box(5000, -5000, 100, 10, 10, 10)) << 3.0f << table << QString();
    QTest::newRow("200 m long, table not known") << stl(box(0, 0, 0, 200000, 10, 10)) << 3.0f << QSizeF()
        << "The mesh measures 200000 × 10 × 10 mm and lies beyond any machine's reach (100000 mm): it is not sliced.";
}

// Size plus margin does not settle the row with the sharp corner: 90 + 3.42 = 93.42 is within the
// 94 mm table. Only the outline shows the true extent, 1.71 on the blunt side and 3.32 at the tip,
// together 95.03.
void TestSTLSlicer::meshMustFitTheTable()
{
    QFETCH(QByteArray, file);
    QFETCH(float, diameter);
    QFETCH(QSizeF, table);
    QFETCH(QString, reason);
    STLSlicerSettings s = jobSettings(writeMesh("part.stl", file.toStdString()));
    s.diameter = diameter;
    QString failure;
    const QString program = runJob(s, 0, nullptr, &failure, table);
    QCOMPARE(failure, reason);
    // Program and reason exclude each other: exactly one of them is empty.
    QCOMPARE(program.isEmpty(), !reason.isEmpty());
}

void TestSTLSlicer::normalsFromTheCorners_data()
{
    QTest::addColumn<QByteArray>("file");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Many exporters write zero normals; others write them unscaled or not at all.
    const std::vector<std::pair<const char*, std::array<float, 3>>> normals = {
        {"zero", {0, 0, 0}}, {"twice as long", {0, 0, 2}}, {"not a number", {nan, 0, 0}}};
    for (const auto& [name, normal] : normals) {
        // A fresh cube for each row, so that the normals of one row do not carry over into the
        // next.
        Triangles t = cube(10);
        for (Triangle& triangle : t)
            triangle.normal = normal;
        QTest::newRow(name) << QByteArray::fromStdString(binaryStl(t));
    }
    Triangles zero = cube(10);
    for (Triangle& triangle : zero)
        triangle.normal = {0, 0, 0};
    QTest::newRow("zero, ascii") << QByteArray::fromStdString(asciiStl(zero));
}

void TestSTLSlicer::normalsFromTheCorners()
{
    QFETCH(QByteArray, file);
    STLSlicerSettings sound = jobSettings(writeMesh("sound.stl", binaryStl(cube(10))));
    // The program of the same cube with sound normals is the measure, so the normals are judged by
    // their effect on the whole job and not by the loaded mesh.
    const QString expected = runJob(sound);
    // If both jobs were refused, two empty texts would be equal; this makes sure that there is a
    // program to compare with.
    QVERIFY(expected.count('\n') > 20);
    STLSlicerSettings s = jobSettings(writeMesh("normals.stl", file.toStdString()));
    QString failure;
    QCOMPARE(runJob(s, 0, nullptr, &failure), expected);
    QCOMPARE(failure, QString());
}

void TestSTLSlicer::diagnosticsGoToTheLogOnly()
{
    STLSlicerSettings s = jobSettings(writeMesh("cube.stl", binaryStl(cube(10))));
    // With the log off, as it is by default, a job writes nothing to standard output or error.
    QVERIFY(!lcXToGcode().isDebugEnabled());
    QString program;
    // The program is stored from inside the lambda, because capturedOutput returns what was
    // printed. The check below shows that the silence is that of a job which did its work.
    QCOMPARE(capturedOutput([&] { program = runJob(s, 2); }), QByteArray());
    QVERIFY(!program.isEmpty());
    // With the log on, the stages report there.
    const QString log = captureLog([&] { QVERIFY(!runJob(s, 2).isEmpty()); });
    // The texts come from different stages of the job, so a stage that falls silent or prints
    // elsewhere is named by its missing line.
    for (const char* line : {"Loaded mesh: ", "ms\tfor SliceHelper", "new layer", "start Gcode generation", "Layer 0"})
        QVERIFY2(log.contains(line), line);
}

// One object runs five jobs in turn, and `arrived` counts their ends, so each wait names the
// number it expects. The time limit stays set until it is changed, while a request to cancel must
// not outlive its job.
void TestSTLSlicer::cancelAndTimeLimitEndTheJob()
{
    STLSlicerSettings s = jobSettings(writeMesh("relief.stl", binaryStl(heightField(40, 40))));
    STLSlicer job;
    // Lives in the test's thread, so signals emitted in another thread are queued until this
    // thread handles events, as qWaitFor does. The counter and the list are therefore changed in
    // this thread only.
    QObject receiver;
    int arrived = 0;
    QList<int> progress;
    QObject::connect(&job, &STLSlicer::gcodeGenerated, &receiver, [&arrived] { ++arrived; });
    QObject::connect(&job, &STLSlicer::calcProgress, &receiver, [&progress](int value) { progress << value; });
    // A whole job first: its progress runs through the cutter's layers up to 100.
    job.start(&s);
    // The signal alone is not enough: the job may still count as running when it arrives, and a
    // start at that moment would be refused.
    QVERIFY(QTest::qWaitFor([&] { return arrived == 1 && !job.isRunning(); }, JobTimeout));
    QCoreApplication::processEvents();
    QVERIFY(!job.gcode().isEmpty());
    QCOMPARE(job.failure(), QString());
    QCOMPARE(progress.first(), 5);
    QCOMPARE(progress.last(), 100);
    // A value between 20 and 95 shows that progress is also told during the work and not just at
    // its two ends.
    QVERIFY(std::any_of(progress.begin(), progress.end(), [](int v) { return v > 20 && v < 95; }));
    QVERIFY(std::all_of(progress.begin(), progress.end(), [](int v) { return v >= 0 && v <= 100; }));

    // No time at all: the job stops at its first check and says why.
    job.setTimeLimit(0);
    job.start(&s);
    QVERIFY(QTest::qWaitFor([&] { return arrived == 2 && !job.isRunning(); }, JobTimeout));
    QCOMPARE(job.gcode(), QString());
    // The limit counts processor time, and the message names it in seconds.
    QCOMPARE(job.failure(), "The mesh job used more than 0 s of processor time and was stopped; a larger cutter or step needs less time.");

    // Cancelled as soon as it runs.
    job.setTimeLimit(STLSlicer::DefaultTimeLimitMs);
    // The direct connection calls cancel() in the thread that emits, at the first progress value,
    // when the job is certain to be running. A queued call would come at some later moment,
    // perhaps after the end.
    QMetaObject::Connection cancelling =
        QObject::connect(&job, &STLSlicer::calcProgress, &job, [&job] { job.cancel(); }, Qt::DirectConnection);
    job.start(&s);
    QVERIFY(QTest::qWaitFor([&] { return arrived == 3 && !job.isRunning(); }, JobTimeout));
    QCOMPARE(job.gcode(), QString());
    QCOMPARE(job.failure(), "The mesh job was cancelled.");

    // Cancelled when its work is done (at 100 per cent, after its last look at the request): the
    // job still gives its program, and the request does not stop the next job.
    QObject::disconnect(cancelling);
    const auto cancelAtTheEnd = [&job](int value) {
        if (value == 100)
            job.cancel();
    };
    cancelling = QObject::connect(&job, &STLSlicer::calcProgress, &job, cancelAtTheEnd, Qt::DirectConnection);
    job.start(&s);
    QVERIFY(QTest::qWaitFor([&] { return arrived == 4 && !job.isRunning(); }, JobTimeout));
    QVERIFY(!job.gcode().isEmpty());
    // The last job gets no request of its own, so only one left over from the job before could
    // stop it.
    QObject::disconnect(cancelling);
    job.start(&s);
    QVERIFY(QTest::qWaitFor([&] { return arrived == 5 && !job.isRunning(); }, JobTimeout));
    QCOMPARE(job.failure(), QString());
    QVERIFY(!job.gcode().isEmpty());
}

void TestSTLSlicer::programOfACube()
{
    STLSlicerSettings s = jobSettings(writeMesh("cube.stl", binaryStl(cube(10))));
    const QStringList lines = runJob(s).split('\n');
    QCOMPARE(lines.mid(0, 4), header);
    QCOMPARE(lines.mid(lines.size() - 3), trailer);
    // An "e" would come from a number in exponent form, such as 1e-05, which is not a G-code
    // number; a space at the end would follow a word that lost its value.
    for (const QString& line : lines)
        QVERIFY2(!line.contains('e') && !line.endsWith(' '), qPrintable(line));
    // From the top down: the first plunge is the highest layer's, the last the lowest's.
    const QStringList depths = plunges(lines.join('\n'));
    // The first layer lies at about 9, 1 mm below the top. The lowest lies just above the bottom,
    // at about 0.00001, and with two decimals its depth is written as -10.00.
    QCOMPARE(depths.front(), "-1.00");
    QCOMPARE(depths.back(), "-10.00");
    // Every path of a roughing layer ends where it began.
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith("G1 Z "))
            continue;
        // There is a next line after every plunge, since the path's first point follows and the
        // trailer comes after the last path.
        const QString start = lines[i + 1];
        int end = i + 1;
        // The path lasts as long as cutting moves follow; the rise before the next path or the
        // trailer ends it.
        while (end + 1 < lines.size() && lines[end + 1].startsWith("G1 X"))
            ++end;
        QCOMPARE(lines[end], start);
    }
}

void TestSTLSlicer::sameTextWithOneAndManyThreads()
{
    STLSlicerSettings s = jobSettings(writeMesh("relief.stl", binaryStl(heightField(30, 40))));
    const QString one = runJob(s, 1);
    const QString many = runJob(s, 4);
    // A program of more than 1000 lines gives the threads many pieces to put in order; a short or
    // empty one would be equal too easily.
    QVERIFY(one.count('\n') > 1000);
    // Comparing inside QVERIFY keeps two long programs out of the failure message.
    QVERIFY(one == many);
}

void TestSTLSlicer::destroyingARunningJobCancelsAndWaitsForIt()
{
    // Nobody can read the program of a job whose object goes (the program's window closed): it
    // stops at its next look instead of running on to its end, which the destructor waits for.
    STLSlicerSettings s = jobSettings(writeMesh("relief.stl", binaryStl(heightField(40, 40))));
    // Created with new because its destruction is the step under test and has to happen at a
    // chosen point, inside the gate's scope.
    auto* job = new STLSlicer;
    bool finished = false;
    QString why;
    QObject::connect(job, &STLSlicer::gcodeGenerated, job, [&] {
        finished = true;
        // The reason is copied while the job object still exists; after the delete below nobody
        // could ask for it.
        why = job->failure();
    }, Qt::DirectConnection);
    {
        // The job cannot have ended before it is destroyed.
        PoolGate gate;
        job->start(&s);
        QVERIFY(job->isRunning());
        delete job;
    }
    // No event loop runs between the delete and this line, so `finished` can only be true if the
    // signal came before the destructor returned. The wait also makes it sound to read both
    // variables here, although the job may set them from another thread.
    QVERIFY(finished);
    QCOMPARE(why, QStringLiteral("The mesh job was cancelled."));
}

void TestSTLSlicer::startWhileRunningIsRefused()
{
    STLSlicerSettings s = jobSettings(writeMesh("relief.stl", binaryStl(heightField(30, 40))));
    STLSlicer job;
    QObject receiver;
    int arrived = 0;
    QObject::connect(&job, &STLSlicer::gcodeGenerated, &receiver, [&arrived] { ++arrived; });
    {
        // The first job cannot have ended before the second start.
        PoolGate gate;
        job.start(&s);
        // The second call must have no effect: it neither replaces the running job nor lines up
        // another one behind it.
        job.start(&s);
    }
    // Waits for any end, not for exactly one: with == 1 a second signal could make the condition
    // false until the wait runs out. The exact number is checked afterwards.
    QVERIFY(QTest::qWaitFor([&] { return arrived > 0 && !job.isRunning(); }, JobTimeout));
    // Lets a second signal that is still queued arrive before the count is taken.
    QCoreApplication::processEvents();
    QCOMPARE(arrived, 1);
    QVERIFY(!job.gcode().isEmpty());
    // Once done, it starts again.
    job.start(&s);
    // The refused start must not leave the object locked: a later one runs and brings the count to
    // 2.
    QVERIFY(QTest::qWaitFor([&] { return arrived == 2 && !job.isRunning(); }, JobTimeout));
}

TEST_GUILESS_MAIN(TestSTLSlicer)
#include "tst_STLSlicer.moc"
