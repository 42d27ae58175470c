// The whole mesh job on a generated relief of about 1,000,000 triangles and on the M3x10 screw of
// the test data, with the cutter's pool at one thread and at its default size.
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

// Runs one job (MeshFixtures::jobSettings) on this thread with its diagnostics kept off the
// figures; returns the program.
QString runJob(const QString& path, int threads, const char* what)
{
    STLSlicerSettings s = MeshFixtures::jobSettings(path.toStdString());
    STLSlicer job;
    job.setCutterThreads(threads);
    Bench::resetPeak();
    const qint64 before = Bench::statusBytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    // The layer tasks print from their own threads: standard output goes to /dev/null meanwhile.
    std::fflush(stdout);
    std::ofstream sink("/dev/null");
    std::streambuf* old = std::cout.rdbuf(sink.rdbuf());
    job.calculate(&s);
    std::cout.rdbuf(old);
    const double total = double(clock.nsecsElapsed()) / 1e6;
    const STLSlicer::StageTimes& t = job.lastStageTimes();
    std::printf("%s, %d cutter thread%s: load %.0f, heights %.0f, plan %.0f, slice %.0f, cutter %.0f, write %.0f; "
                "total %.0f ms; peak resident %.0f MB (%.0f MB before); program %d lines, %.1f MB\n",
                what, threads, threads == 1 ? "" : "s", t.load, t.heights, t.plan, t.slice, t.cutter, t.write, total,
                double(Bench::statusBytes("VmHWM")) / 1e6, double(before) / 1e6, int(job.gcode().count('\n')) + 1,
                double(job.gcode().size()) / 1e6);
    std::fflush(stdout);
    return job.gcode();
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
    const QString relief = QDir(dir.path()).filePath("relief.stl");
    {
        const MeshFixtures::Triangles triangles = MeshFixtures::heightField(cells);
        const std::string bytes = MeshFixtures::binaryStl(triangles);
        std::ofstream(relief.toStdString(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        std::printf("relief: %zu triangles\n", triangles.size());
    }
    compare(relief, "relief");

    const QString screw = QDir(qEnvironmentVariable("VANTRELL_TEST_DATA"))
                              .filePath(QStringLiteral("usr/share/PrusaSlicer/shapes/M3x10_screw.stl"));
    // Its finishing outlines alone take seconds: not in the quick mode.
    if (Bench::quick())
        std::printf("M3x10 screw: left out in the quick mode\n");
    else if (QFileInfo::exists(screw))
        compare(screw, "M3x10 screw");
    else
        std::printf("M3x10 screw: not found (run the test-data step and set VANTRELL_TEST_DATA)\n");
    return 0;
}
