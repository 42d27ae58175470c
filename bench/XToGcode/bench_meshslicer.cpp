// The mesh converter's first stages on a generated relief of about 1,000,000 triangles.
//
// Writes the relief as binary and as ASCII STL, loads both and prints for each stage the wall
// time in ms: load (binary and ASCII), slice heights, the assignment of 500 heights (the literal
// loop over every half-edge at every height, and the mesh's own sweep, which must give the same
// lists), layer planning and slicing; and the resident memory per triangle after loading and
// after the assignment.
//
// Usage: bench_meshslicer [grid cells per side]   (default 704: 999,680 triangles)
#include "bench/support/BenchSupport.h"
#include "tests/vantrell/XToGcode/STL_Slicer/MeshFixtures.h"
#include "vantrell/XToGcode/STL_Slicer/src/Slicer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <fstream>

using namespace STLSlicerN;
using namespace MeshFixtures;

namespace {

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

void writeFile(const QString& path, const std::string& bytes)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Loads a file with its diagnostics kept off the figures; returns the load time in ms.
double loadFile(const QString& path, Mesh& mesh)
{
    std::ifstream stream(path.toStdString(), std::ios::binary);
    QElapsedTimer clock;
    clock.start();
    loadMesh(path.toStdString(), stream, mesh);
    return msSince(clock);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int cells = argc > 1 ? QByteArray(argv[1]).toInt() : Bench::size(704, 40);
    const int heightCount = Bench::size(500, 50);
    std::printf("bench_meshslicer: cores %d\n", QThread::idealThreadCount());
    QTemporaryDir dir;
    const QString binaryPath = QDir(dir.path()).filePath("relief.stl");
    const QString asciiPath = QDir(dir.path()).filePath("relief-ascii.stl");
    std::size_t triangles = 0;
    {
        const Triangles relief = heightField(cells);
        triangles = relief.size();
        writeFile(binaryPath, binaryStl(relief));
        writeFile(asciiPath, asciiStl(relief));
    }
    std::printf("relief: %zu triangles, %d × %d cells; binary %.1f MB, ASCII %.1f MB\n", triangles, cells, cells,
                double(QFileInfo(binaryPath).size()) / 1e6, double(QFileInfo(asciiPath).size()) / 1e6);

    {
        Mesh ascii;
        const double ms = loadFile(asciiPath, ascii);
        std::printf("load ASCII: %.0f ms (%zu faces)\n", ms, ascii.faces.size());
    }
    const qint64 before = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    Mesh mesh;
    const double loadMs = loadFile(binaryPath, mesh);
    const qint64 loaded = Bench::statusBytes("VmRSS");
    std::printf("load binary: %.0f ms (%zu faces, %zu vertices); resident %.0f B per triangle, peak while loading %.0f B\n",
                loadMs, mesh.faces.size(), mesh.vertices.size(), double(loaded - before) / double(triangles),
                double(Bench::statusBytes("VmHWM") - before) / double(triangles));

    QElapsedTimer clock;
    clock.start();
    MeshBounds bounds;
    bounds = mesh.computeSliceHeights(1);
    std::printf("slice heights (step 1 mm): %.1f ms, %zu heights\n", msSince(clock), mesh.sliceHeights.size());

    std::vector<float> heights;
    for (int k = 0; k < heightCount; ++k)
        heights.push_back(bounds.minZ + (bounds.maxZ - bounds.minZ) * float(k + 0.5) / float(heightCount));
    std::vector<float> reference = heights;
    clock.start();
    const auto expected = referenceAssignment(mesh, reference);
    const double referenceMs = msSince(clock);
    clock.start();
    mesh.assignSliceHeights(heights);
    const double sweepMs = msSince(clock);
    std::size_t listed = 0;
    for (const auto& list : mesh.edgesAtHeight)
        listed += list.size();
    std::printf("assignment of %d heights: literal loop %.0f ms, sweep %.1f ms; %zu half-edges listed; lists %s\n",
                heightCount, referenceMs, sweepMs, listed,
                mesh.edgesAtHeight == expected && mesh.sliceHeights == reference ? "identical" : "DIFFERENT");
    std::printf("resident after the assignment: %.0f B per triangle\n",
                double(Bench::statusBytes("VmRSS") - before) / double(triangles));

    Slicer slicer;
    clock.start();
    mesh.computeSliceHeights(1);
    slicer.prepare(&mesh, settingsFor(mesh, 3, 0.1f, 1, bounds.maxZ - bounds.minZ));
    std::printf("planning (3 mm cutter, finishing 0.1 mm, roughing 1 mm): %.0f ms, %zu layers, %zu finishing areas\n",
                msSince(clock), slicer.planner().layers().size(), slicer.planner().finishAreas().size());
    clock.start();
    slicer.slice();
    std::size_t points = 0;
    for (const ClipperLib::Paths& slice : slicer.contours()) {
        for (const ClipperLib::Path& path : slice)
            points += path.size();
    }
    std::printf("slicing: %.0f ms, %zu contour points\n", msSince(clock), points);
    return 0;
}
