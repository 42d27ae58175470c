// The whole mesh job on a generated relief of about 1,000,000 triangles, on a part of the shape
// real CAD parts have (an elliptical gear of 12,744 facets, 52 x 69 x 16 mm, chamfered: the size
// class of part that once never finished), and on the M3x10 screw and a printer bed of the test
// data, with the cutter's pool at one thread and at its default size.
//
// Prints for each run the ms of every stage (load, heights, plan, slice, cutter, write), the
// total, the peak resident memory, the program's size, and whether the program text is the same
// with one thread and with many.
//
// Usage: bench_meshjob [grid cells per side]   (default 704: 999,680 triangles; the screw is read
// from the test-data step's folder named by VANTRELL_TEST_DATA)
#include "bench/support/BenchSupport.h"
#include "tests/vantrell/XToGcode/STL_Slicer/MeshFixtures.h"
#include "vantrell/XToGcode/STL_Slicer/STLSlicer.h"
#include "vantrell/XToGcode/STL_Slicer/src/Cutter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <fstream>

using namespace STLSlicerN;

namespace {

// Runs one job (MeshFixtures::jobSettings) on this thread; returns the program.
QString runJob(const QString& path, int threads, const char* what)
{
    STLSlicerSettings s = MeshFixtures::jobSettings(path.toStdString());
    STLSlicer job;
    job.setCutterThreads(threads);
    Bench::resetPeak();
    const qint64 before = Bench::statusBytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    job.calculate(&s);
    const double total = double(clock.nsecsElapsed()) / 1e6;
    const STLSlicer::StageTimes& t = job.lastStageTimes();
    std::printf("%s, %d cutter thread%s: load %.0f, heights %.0f, plan %.0f, slice %.0f, cutter %.0f, write %.0f; "
                "total %.0f ms; peak resident %.0f MB (%.0f MB before); program %d lines, %.1f MB%s%s\n",
                what, threads, threads == 1 ? "" : "s", t.load, t.heights, t.plan, t.slice, t.cutter, t.write, total,
                double(Bench::statusBytes("VmHWM")) / 1e6, double(before) / 1e6, int(job.gcode().count('\n')) + 1,
                double(job.gcode().size()) / 1e6, job.failure().isEmpty() ? "" : "; refused: ",
                qPrintable(job.failure()));
    std::fflush(stdout);
    return job.gcode();
}

// Writes the triangles as a binary STL file in `dir`.
QString writeStl(const QTemporaryDir& dir, const char* name, const MeshFixtures::Triangles& triangles)
{
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
    const std::string bytes = MeshFixtures::binaryStl(triangles);
    std::ofstream(path.toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::printf("%s: %zu triangles, %zu bytes\n", name, triangles.size(), bytes.size());
    return path;
}

void compare(const QString& path, const char* what)
{
    const int many = Cutter::poolSize(QThread::idealThreadCount());
    const QString one = runJob(path, 1, what);
    const QString all = runJob(path, many, what);
    std::printf("%s: program with 1 and %d threads %s\n", what, many, one == all ? "identical" : "DIFFERENT");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int cells = argc > 1 ? QByteArray(argv[1]).toInt() : Bench::size(704, 30);
    std::printf("bench_meshjob: cores %d\n", QThread::idealThreadCount());
    QTemporaryDir dir;
    // The gear first: the peak it shows is its own.
    compare(writeStl(dir, "gear.stl", MeshFixtures::gear(59, 36, 52, 69, 16, 1.5f)), "gear");
    compare(writeStl(dir, "relief.stl", MeshFixtures::heightField(cells)), "relief");

    // Real parts of the test data. The printer bed's contours once looped and its job never ended.
    const std::pair<const char*, const char*> parts[] = {
        {"usr/share/PrusaSlicer/shapes/M3x10_screw.stl", "M3x10 screw"},
        {"usr/share/cura/resources/meshes/kingroon_kp3.stl", "printer bed, 10,164 facets"}};
    for (const auto& [file, what] : parts) {
        const QString path = QDir(qEnvironmentVariable("VANTRELL_TEST_DATA")).filePath(QString::fromLatin1(file));
        // Their finishing outlines alone take seconds: not in the quick mode.
        if (Bench::quick())
            std::printf("%s: left out in the quick mode\n", what);
        else if (QFileInfo::exists(path))
            compare(path, what);
        else
            std::printf("%s: not found (run the test-data step and set VANTRELL_TEST_DATA)\n", what);
    }
    return 0;
}
