// Splits a generated drawing of about 10,000 segments on 100 × 100 mm (a scalloped outline and
// 120 round holes, in dxf2gcode's export form with arcs) with a 1 mm cutter, as pocket and as contour; prints
// the time of each, the number of paths of one pass and the program's lines. The pocket, whose
// rings are each offset from the one before, is compared with a reference that offsets the
// shapes' whole area for every ring, as the first version did: its time and how many points of
// the two programs differ. Then a real-sized pocket: a 300 × 200 mm plate with 100 islands, all
// with scalloped outlines, 1 mm cutter (goal: under 5 s). Then runs dxf2gcode on the test data's
// tux.dxf as Vantrell does and prints its time (needs the test-data step's files), and pockets it
// with a fine cutter (thousands of rings) in many passes: time, rings, program size and the
// process's peak memory, for a program within the largest size and one far beyond it (refused
// once its first rings make it too large). Last, the heaviest drawing of the test data
// (evd35.dxf, whose contour takes a minute in one offset): how soon a cut and a pocket end after
// a cancel a second into the work, and after a 2 s limit of processor time (goal: about a second).
// And what cancelled work still costs: several contours and pockets of evd35.dxf, each cancelled a
// second into it; then, after the last cancel, how long until the program is quiet (its threads
// and child programs no longer use processor time), the processor time used in the seconds after
// it, the threads and child programs left and the resident memory (goal: quiet within a second,
// memory back near where it started). Beside those, the splitter is compared, back to back, with
// the old one that ran its job on a thread of its own and kept the program in memory: the plate's
// pocket and a pocket of tux.dxf whose program is about 48 MB, quiet, beside busy loops on two
// processors and on every processor it may use (run it under taskset to choose them), and whether
// both give the same program ("--compare" runs only that).
#include "bench/support/BenchSupport.h"
#include "tests/support/BusyPrograms.h"
#include "tests/support/ProgramActivity.h"
#include "vantrell/XToGcode/DXFSlicer.h"
#include "vantrell/XToGcode/DXFSplitter.h"
#include "vantrell/XToGcode/ShapePathParser.h"
#include "vantrell/XToGcode/SplitterJob.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointF>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <sched.h>
#include <unistd.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kScale = 10000000;

// The drawing as dxf2gcode exports it, and its shapes as the splitter reads them.
struct Drawing
{
    QStringList lines;
    ClipperLib::Paths shapes;
    int segments = 0;
};

QString at(double x, double y)
{
    return QStringLiteral("X") + QString::number(x, 'f', 3) + QStringLiteral(" Y") + QString::number(y, 'f', 3);
}

// One shape: its comment, the rapid move to `start`, the plunge, the moves, the retract.
void addShape(Drawing& drawing, const QString& start, const QStringList& moves)
{
    QVector<GcodeWordParser> parsed;
    drawing.lines << QStringLiteral("(* SHAPE Nr: %1 *)").arg(drawing.shapes.size()) << QStringLiteral("G0 ") + start
                  << QStringLiteral("M3") << QStringLiteral("G1 Z-0.000");
    parsed << GcodeWordParser(QStringLiteral("G0 ") + start);
    for (const QString& move : moves) {
        drawing.lines << move;
        parsed << GcodeWordParser(move);
    }
    drawing.lines << QStringLiteral("G0 Z3.000") << QStringLiteral("M5");
    ShapePathParser parser;
    parser.parse(parsed);
    ClipperLib::Path path;
    for (const ShapePathParser::Point& p : parser.getPoints())
        path.emplace_back(ClipperLib::cInt(float(kScale) * p.x), ClipperLib::cInt(float(kScale) * p.y));
    drawing.segments += int(path.size()) - 1;
    drawing.shapes.push_back(path);
}

// A 100 mm plate whose sides are scalloped by arcs of 6 mm radius, with `rows` rows of twelve
// holes of 2 mm radius in its lower part and open space above them; arcs are flattened as the
// splitter flattens them.
Drawing makeDrawing(int rows)
{
    Drawing drawing;
    drawing.lines << QStringLiteral("G21") << QStringLiteral("G90") << QStringLiteral("G0 Z3.000");
    QStringList outline;
    const QPointF corners[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
        const QPointF from = corners[side];
        const QPointF step = (corners[side + 1] - from) / 10;
        for (int i = 1; i <= 10; ++i) {
            const QPointF p = from + step * i;
            outline << QStringLiteral("G3 ") + at(p.x(), p.y()) + QStringLiteral(" R6");
        }
    }
    addShape(drawing, at(0, 0), outline);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 12; ++column) {
            const double x = 9 + 7.5 * column;
            const double y = 9 + 5.5 * row;
            addShape(drawing, at(x - 2, y), {QStringLiteral("G2 ") + at(x - 2, y) + QStringLiteral(" I2 J0")});
        }
    }
    drawing.lines << QStringLiteral("G0 X0.000 Y0.000") << QStringLiteral("M2 (Program end)");
    return drawing;
}

// A `width` × `height` mm plate whose sides are scalloped by arcs of 6 mm radius every 5 mm, with
// `columns` × `rows` flower-shaped islands (eight arcs round a 4 mm circle) spread evenly over it:
// outlines as detailed as those of real drawings.
Drawing makePlate(double width, double height, int columns, int rows)
{
    Drawing drawing;
    drawing.lines << QStringLiteral("G21") << QStringLiteral("G90") << QStringLiteral("G0 Z3.000");
    QStringList outline;
    const QPointF corners[] = {{0, 0}, {0, height}, {width, height}, {width, 0}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
        const QPointF from = corners[side];
        const QPointF to = corners[side + 1];
        const int arcs = int(std::lround(std::hypot(to.x() - from.x(), to.y() - from.y()) / 5));
        for (int i = 1; i <= arcs; ++i) {
            const QPointF p = from + (to - from) * (double(i) / arcs);
            outline << QStringLiteral("G3 ") + at(p.x(), p.y()) + QStringLiteral(" R6");
        }
    }
    addShape(drawing, at(0, 0), outline);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double x = width * (column + 0.5) / columns;
            const double y = height * (row + 0.5) / rows;
            QStringList petals;
            for (int i = 1; i <= 8; ++i) {
                const double angle = i * M_PI / 4;
                petals << QStringLiteral("G2 ") + at(x + 4 * std::cos(angle), y + 4 * std::sin(angle)) + QStringLiteral(" R2");
            }
            addShape(drawing, at(x + 4, y), petals);
        }
    }
    drawing.lines << QStringLiteral("G0 X0.000 Y0.000") << QStringLiteral("M2 (Program end)");
    return drawing;
}

QString referenceNumber(float value)
{
    const QString text = QString::number(double(value), 'f', 3);
    return text == QLatin1String("-0.000") ? QStringLiteral("0.000") : text;
}

// The first pass's paths of a pocket computed ring by ring from a fresh area each time, as
// "X… Y…" texts in milling order.
QStringList referencePocket(const ClipperLib::Paths& shapes, float toolDiameter)
{
    const float radius = toolDiameter * 0.5f * float(kScale);
    ClipperLib::Paths order;
    float delta = -radius;
    float increment = 0.1f * radius;
    for (;;) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(shapes, ClipperLib::ptClip, true);
        ClipperLib::Paths area;
        clipper.Execute(ClipperLib::ctXor, area, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        ClipperLib::ClipperOffset offsetter(2, 0.25);
        offsetter.AddPaths(area, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths ring;
        offsetter.Execute(ring, delta);
        if (ring.empty())
            break;
        order.insert(order.end(), ring.begin(), ring.end());
        delta -= increment;
        increment = 0.6f * radius;
    }
    std::reverse(order.begin(), order.end());
    QStringList texts;
    for (const ClipperLib::Path& path : order) {
        for (size_t i = 0; i <= path.size(); ++i) {
            const ClipperLib::IntPoint& p = path[i % path.size()];
            texts << QStringLiteral("X") + referenceNumber(float(p.X) / float(kScale)) + QStringLiteral(" Y")
                         + referenceNumber(float(p.Y) / float(kScale));
        }
    }
    return texts;
}

// The "X… Y…" points of a program of one pass.
QStringList pathPoints(const QStringList& gcode)
{
    QStringList texts;
    for (const QString& line : gcode) {
        if (line.startsWith(QLatin1String("G1 X")))
            texts << line.mid(3);
    }
    return texts;
}

struct SplitResult
{
    double ms;
    QStringList gcode;
};

SplitResult split(const QStringList& lines, int mode)
{
    DXFSplitter splitter;
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QElapsedTimer timer;
    timer.start();
    splitter.split(lines, 400, 12000, 0.5f, 0.5f, 1, mode);
    finished.wait(600000);
    return {double(timer.nsecsElapsed()) / 1e6, splitter.getGcodeLines()};
}

// The process's peak resident memory since the last resetPeakMemory(), in megabytes.
double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A pocket of many rings milled in `passes` passes: its time, rings, program size and the
// process's peak memory while it ran.
void measurePocketMemory(const char* name, const QStringList& lines, float cutter, int passes)
{
    DXFSplitter splitter;
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QSignalSpy rings(&splitter, &DXFSplitter::progress);
    resetPeakMemory();
    const double before = peakMemoryMb();
    QElapsedTimer timer;
    timer.start();
    splitter.split(lines, 400, 12000, 0.1f * float(passes), 0.1f, cutter, SplitInfill);
    finished.wait(600000);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const QString error = splitter.getError();
    std::printf("pocket of %s, cutter %.3f mm, %d passes: %.0f ms, %d rings, program %.1f MB, peak memory %.0f MB "
                "(%.0f MB before)%s%s\n",
                name, double(cutter), passes, ms, rings.isEmpty() ? 0 : rings.last().first().toInt(),
                double(splitter.getGcode().size()) / 1e6, peakMemoryMb(), before, error.isEmpty() ? "" : ": ",
                qPrintable(error));
}

// What the old splitter took until the GUI thread had the program, and the program.
struct InProcessResult
{
    double ms;
    QByteArray program;
};

// The splitter as it was before its job got a program of its own: the shapes read and the job
// run on a thread of the work pool, its program handed to the GUI thread in memory.
InProcessResult splitInProcess(const QStringList& lines, float depth, float depthPerPass, float cutter, int mode)
{
    QElapsedTimer timer;
    timer.start();
    QFutureWatcher<QByteArray> watcher;
    QSignalSpy finished(&watcher, &QFutureWatcher<QByteArray>::finished);
    watcher.setFuture(QtConcurrent::run(WorkPool::instance(), [&] {
        SplitterJob::Settings settings;
        settings.feed = 400;
        settings.speed = 12000;
        settings.depth = depth;
        settings.depthPerPass = depthPerPass;
        settings.toolDiameter = cutter;
        settings.mode = mode;
        settings.inch = lines.contains(QStringLiteral("G20"));
        settings.scale = kScale;
        settings.maxProgramBytes = DXFSplitter::DefaultMaxProgramBytes;
        QVector<ClipperLib::Paths> shapes;
        QVector<GcodeWordParser> shape;
        bool first = true;
        for (const QString& line : lines) {
            if (line.contains(QLatin1String("(* SHAPE Nr:")) || line.contains(QLatin1String("M2 (Program end)"))) {
                if (!first) {
                    ShapePathParser parser;
                    parser.parse(shape);
                    ClipperLib::Path path;
                    for (const ShapePathParser::Point& p : parser.getPoints())
                        path.emplace_back(ClipperLib::cInt(float(kScale) * p.x), ClipperLib::cInt(float(kScale) * p.y));
                    shapes.append(ClipperLib::Paths{std::move(path)});
                }
                first = false;
                shape.clear();
            } else if (line.contains(QLatin1Char('X'))) {
                shape.append(GcodeWordParser(line));
            }
        }
        SplitterJob job(settings, std::move(shapes));
        job.run();
        return job.gcode();
    }));
    finished.wait(600000);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return {ms, watcher.result()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The processors this program may use (its affinity, as taskset sets it).
int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return QThread::idealThreadCount();
    return CPU_COUNT(&set);
}

// The splitter beside the old in-process one, back to back `rounds` times: the median of each, their
// ratio, the program's size, and whether both programs are the same; quiet, then beside busy loops
// on two processors, then on every processor this program may use.
void compareWithInProcess(const char* name, const QStringList& lines, float depth, float depthPerPass, float cutter,
                          int rounds)
{
    for (int busyProcessors : {0, 2, usableProcessors()}) {
        std::unique_ptr<BusyPrograms> busy;
        if (busyProcessors > 0) {
            busy = std::make_unique<BusyPrograms>(busyProcessors);
            busy->started();
        }
        const QByteArray load = busyProcessors == 0 ? QByteArray("quiet")
                                                    : "beside busy loops on " + QByteArray::number(busyProcessors)
                                                          + " of " + QByteArray::number(usableProcessors()) + " processors";
        std::vector<double> program;
        std::vector<double> inProcess;
        bool same = true;
        qint64 bytes = 0;
        for (int round = 0; round < rounds; ++round) {
            DXFSplitter splitter;
            QSignalSpy finished(&splitter, &DXFSplitter::finished);
            QElapsedTimer timer;
            timer.start();
            splitter.split(lines, 400, 12000, depth, depthPerPass, cutter, SplitInfill);
            finished.wait(600000);
            program.push_back(double(timer.nsecsElapsed()) / 1e6);
            const InProcessResult old = splitInProcess(lines, depth, depthPerPass, cutter, SplitInfill);
            inProcess.push_back(old.ms);
            bytes = splitter.getGcode().size();
            // The bytes, not lines: a million lines freed here would leave as many small blocks
            // for the allocator to merge inside the next round's first allocation, which the
            // next round's timer would count against the job program.
            same = same && splitter.getGcode() == old.program;
            if (!splitter.getError().isEmpty())
                std::printf("%s: %s\n", name, qPrintable(splitter.getError()));
        }
        std::printf("%s, %s: job program %.0f ms, in-process %.0f ms (medians of %d back to back): %.2fx; program "
                    "%.1f MB, %s\n",
                    name, load.constData(), median(program), median(inProcess),
                    rounds, median(program) / median(inProcess), double(bytes) / 1e6,
                    same ? "programs identical" : "PROGRAMS DIFFER");
    }
}

// dxf2gcode's export of a drawing of the test data for a cut, run as Vantrell runs it in an
// installation of its own; its time is printed. Empty when the drawing or the program fails.
QStringList exportDrawing(const QString& path, float diameter)
{
    QFile drawing(path);
    if (!drawing.open(QIODevice::ReadOnly)) {
        std::printf("missing %s: run scripts/fetch-test-data.sh <test data folder> librecad-data\n", qPrintable(path));
        return {};
    }
    QTemporaryDir installation;
    const QString module = QDir(installation.path()).filePath(QStringLiteral("Module/DXF/dxf2gcode"));
    QDir().mkpath(module);
    for (const char* file : {"launcher.py", "block_unfolding.py", "config.cfg", "postpro_config.cfg"})
        QFile::copy(QStringLiteral(VANTRELL_DXF_MODULE_DIR "/") + QLatin1String(file), QDir(module).filePath(QLatin1String(file)));
    DXFSlicerSettings settings;
    settings.fileBytes = drawing.readAll();
    settings.diameter = diameter;
    settings.feedrate = 400;
    settings.speed = 12000;
    DXFSlicer slicer(nullptr, installation.path());
    QSignalSpy done(&slicer, &DXFSlicer::calculationDone);
    QElapsedTimer timer;
    timer.start();
    slicer.startProcess(&settings);
    done.wait(120000);
    const QStringList gcode = slicer.getGcode().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::printf("dxf2gcode on %s (%lld bytes): %.0f ms, %d lines\n", qPrintable(QFileInfo(path).fileName()),
                drawing.size(), double(timer.nsecsElapsed()) / 1e6, int(gcode.size()));
    return gcode;
}

// How soon a job on `lines` ends once it has to: after a cancel a second into its work
// (limitMs 0), or when it has used `limitMs` of processor time.
void measureStop(const char* name, const QStringList& lines, int mode, int limitMs)
{
    DXFSplitter splitter;
    if (limitMs > 0)
        splitter.setTimeLimit(limitMs);
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QElapsedTimer timer;
    timer.start();
    double askedMs = 0;
    QObject context;
    QObject::connect(&splitter, &DXFSplitter::progress, &context, [&](int, int seconds) {
        if (limitMs == 0 && seconds >= 1 && askedMs == 0) {
            askedMs = double(timer.nsecsElapsed()) / 1e6;
            splitter.cancel();
        }
    });
    splitter.split(lines, 400, 12000, 1, 0.5f, 3, mode);
    finished.wait(600000);
    const double endMs = double(timer.nsecsElapsed()) / 1e6;
    if (limitMs == 0)
        std::printf("%s of evd35.dxf, cancelled %.0f ms into it: ends %.0f ms after the cancel: %s\n", name, askedMs,
                    endMs - askedMs, qPrintable(splitter.getError()));
    else
        std::printf("%s of evd35.dxf, %d ms limit of processor time: ends after %.0f ms: %s\n", name, limitMs, endMs,
                    qPrintable(splitter.getError()));
}

// Processor time of this program and its child programs, in milliseconds.
double treeCpuMs()
{
    return double(ProcessorTimeLimit::processTreeNs(getpid())) / 1e6;
}

// `jobs` jobs on `lines`, one after the other, each cancelled once it reports a second of work;
// then the program is watched for `watchMs`: until when it was busy (the end of the last 200 ms in
// which it and its child programs used a quarter of a processor or more), how much processor time
// they used, the threads and child programs left, its memory.
void measureCancelledWork(const char* name, const QStringList& lines, int mode, int jobs, int watchMs)
{
    const double rssBefore = double(Bench::statusBytes("VmRSS")) / 1e6;
    const int threadsBefore = ProgramActivity::threads();
    double slowestEndMs = 0;
    DXFSplitter splitter;
    for (int job = 0; job < jobs; ++job) {
        QSignalSpy finished(&splitter, &DXFSplitter::finished);
        QSignalSpy progress(&splitter, &DXFSplitter::progress);
        splitter.split(lines, 400, 12000, 1, 0.5f, 3, mode);
        if (!QTest::qWaitFor([&] { return !progress.isEmpty() && progress.last().at(1).toInt() >= 1; }, 600000))
            return;
        QElapsedTimer sinceCancel;
        sinceCancel.start();
        splitter.cancel();
        finished.wait(600000);
        slowestEndMs = std::max(slowestEndMs, double(sinceCancel.nsecsElapsed()) / 1e6);
    }
    QElapsedTimer watch;
    watch.start();
    const double cpuAtCancel = treeCpuMs();
    double lastBusyMs = 0;
    double cpu = cpuAtCancel;
    const int threadsAtCancel = ProgramActivity::threads();
    const int childrenAtCancel = ProgramActivity::childPrograms();
    double spanCpu = cpu;
    while (watch.elapsed() < watchMs) {
        QThread::msleep(200);
        cpu = treeCpuMs();
        if (cpu - spanCpu >= 50)
            lastBusyMs = double(watch.nsecsElapsed()) / 1e6;
        spanCpu = cpu;
    }
    std::printf("%d cancelled %ss of evd35.dxf (each ends %.0f ms or less after its cancel): in the %.0f s after the "
                "last cancel %.0f ms of processor time, busy until %.0f ms; threads %d before, %d at the last "
                "cancel, %d after; child programs %d at the last cancel, %d after; memory %.0f MB before, %.0f MB "
                "after\n",
                jobs, name, slowestEndMs, watchMs / 1000.0, cpu - cpuAtCancel, lastBusyMs, threadsBefore,
                threadsAtCancel, ProgramActivity::threads(), childrenAtCancel, ProgramActivity::childPrograms(), rssBefore,
                double(Bench::statusBytes("VmRSS")) / 1e6);
}

// The pocket and the contour of a drawing of about 10,000 segments; false when the pocket has no
// path.
bool measureDrawing()
{
    const Drawing drawing = makeDrawing(Bench::size(10, 2));
    std::printf("drawing: %d segments in %d shapes on 100 x 100 mm, cutter 1 mm, one pass\n", drawing.segments,
                int(drawing.shapes.size()));

    for (int mode : {int(SplitInfill), int(SplitCut)}) {
        const SplitResult result = split(drawing.lines, mode);
        const int paths = int(result.gcode.filter(QStringLiteral("G0 X")).size());
        std::printf("%s: %.1f ms, %d paths, %d lines\n", mode == SplitInfill ? "pocket" : "cut", result.ms, paths,
                    int(result.gcode.size()));
        if (mode != SplitInfill)
            continue;
        QElapsedTimer timer;
        timer.start();
        const QStringList reference = referencePocket(drawing.shapes, 1);
        const double referenceMs = double(timer.nsecsElapsed()) / 1e6;
        const QStringList points = pathPoints(result.gcode);
        int differing = std::abs(int(reference.size()) - int(points.size()));
        for (int i = 0; i < std::min(reference.size(), points.size()); ++i)
            differing += reference.at(i) != points.at(i) ? 1 : 0;
        std::printf("pocket, whole area offset for every ring: %.1f ms; %d of %d points differ\n", referenceMs,
                    differing, int(points.size()));
        if (points.isEmpty())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("cores: %d, of which this program may use %d\n", QThread::idealThreadCount(), usableProcessors());
    // "--compare": only the splitter beside the old in-process one.
    const bool onlyCompare = app.arguments().contains(QStringLiteral("--compare"));
    if (!onlyCompare && !measureDrawing())
        return 1;

    const Drawing plate = makePlate(300, 200, Bench::size(10, 3), Bench::size(10, 2));
    if (!onlyCompare) {
        const SplitResult platePocket = split(plate.lines, SplitInfill);
        std::printf("pocket of a 300 x 200 mm plate with %d islands (%d segments), cutter 1 mm: %.1f ms, %d paths (goal < 5000 ms)\n",
                    int(plate.shapes.size()) - 1, plate.segments, platePocket.ms,
                    int(platePocket.gcode.filter(QStringLiteral("G0 X")).size()));
        if (platePocket.gcode.isEmpty())
            return 1;
    }

    compareWithInProcess("pocket of the plate with islands", plate.lines, 0.5f, 0.5f, 1, Bench::size(5, 1));

    const QString data = qEnvironmentVariable("VANTRELL_TEST_DATA", QStringLiteral(VANTRELL_TEST_DATA_DIR));
    const QStringList gcode = exportDrawing(QDir(data).filePath(QStringLiteral("usr/share/librecad/library/misc/tux.dxf")), 1);
    if (gcode.isEmpty())
        return 1;
    // A program of about 48 MB.
    compareWithInProcess("pocket of tux.dxf, cutter 0.02 mm, 16 passes", gcode.mid(4), Bench::size(16, 1) * 0.1f, 0.1f,
                         0.02f, Bench::size(5, 1));
    if (onlyCompare)
        return 0;
    const SplitResult pocket = split(gcode.mid(4), SplitInfill);
    std::printf("pocket of tux.dxf: %.1f ms, %d paths\n", pocket.ms, int(pocket.gcode.filter(QStringLiteral("G0 X")).size()));
    // Thousands of rings: a program within the bound, and one far beyond it, refused.
    measurePocketMemory("tux.dxf", gcode.mid(4), 0.005f, Bench::size(4, 1));
    measurePocketMemory("tux.dxf", gcode.mid(4), 0.005f, Bench::size(2000, 200));

    const QStringList heaviest = exportDrawing(
        QDir(data).filePath(QStringLiteral("usr/share/librecad/library/elektro/electro-vacuum/evd35.dxf")), 3);
    if (heaviest.isEmpty())
        return 1;
    for (int mode : {int(SplitCut), int(SplitInfill)}) {
        const char* name = mode == SplitCut ? "contour" : "pocket";
        measureStop(name, heaviest.mid(4), mode, 0);
        measureStop(name, heaviest.mid(4), mode, 2000);
    }
    for (int mode : {int(SplitCut), int(SplitInfill)})
        measureCancelledWork(mode == SplitCut ? "contour" : "pocket", heaviest.mid(4), mode, Bench::size(6, 2),
                             Bench::size(20000, 2000));
    return 0;
}
