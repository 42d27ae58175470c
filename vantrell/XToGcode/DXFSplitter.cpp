#include "vantrell/XToGcode/DXFSplitter.h"

#include "vantrell/XToGcode/ConverterProcess.h"
#include "vantrell/XToGcode/ShapePathParser.h"
#include "vantrell/XToGcode/SplitterJobWire.h"
#include "vantrell/XToGcode/WatchedProgram.h"
#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/grbl/WorkPool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {

// Integer coordinates stay well inside the polygon library's range, offsets included.
const double kSplitterMaxCoordinate = 1e18;
// How often the worker looks at the job, its cancel and its processor time, and how often at
// least it reports progress.
const int kSplitterWatchMs = 50;
const int kSplitterProgressMs = 1000;
// How often it looks whether the job's program stands still: a few times a second, as the
// converters do.
const int kSplitterStandstillLookMs = 200;
// Reading the shapes, the worker looks at the cancel and the limit after so many lines.
const int kSplitterLinesBetweenLooks = 4096;

// The job program's environment: this program's, with glibc's allocator asked to take the job's
// memory in large pages where the system has them (its tunable; one the user has set stays). The job
// program is new for every job and faults in every page its work uses, a cost an allocator that
// has worked before does not have: in 4 KB pages on a virtual machine, a few percent of a pocket.
QProcessEnvironment jobEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString tunablesName = QStringLiteral("GLIBC_TUNABLES");
    const QString largePages = QStringLiteral("glibc.malloc.hugetlb");
    QString tunables = environment.value(tunablesName);
    if (!tunables.contains(largePages + QLatin1Char('='))) {
        tunables += (tunables.isEmpty() ? QString() : QStringLiteral(":")) + largePages + QStringLiteral("=1");
        environment.insert(tunablesName, tunables);
    }
    return environment;
}

} // namespace

DXFSplitter::DXFSplitter(QObject* parent, const QString& installationDir)
    : QObject(parent), jobProgram(QDir(installationDir).absoluteFilePath(QStringLiteral("Module/DXF/dxfsplitterjob")))
{
    connect(&watcher, &QFutureWatcher<void>::finished, this, &DXFSplitter::pathSplitted, Qt::QueuedConnection);
}

DXFSplitter::~DXFSplitter()
{
    // The worker writes this object's members; cancelled, it gives its job up at once.
    cancelled = true;
    future.waitForFinished();
    const std::lock_guard<std::mutex> takenOver(members);
}

bool DXFSplitter::split(const QStringList& input, float feedRate, float spindleSpeed, float totalDepth,
                        float passDepth, float diameter, int splitMode)
{
    if (running) {
        qCDebug(lcXToGcode) << "DXFSplitter: a job is running, a new one is refused";
        return false;
    }
    running = true;
    cancelled = false;
    const std::lock_guard<std::mutex> handedOver(members);
    error.clear();
    lines.clear();
    shapePaths.clear();
    shapeLines.clear();
    gcode.clear();

    settings.scale = 10000000;
    settings.maxProgramBytes = maxProgramBytes;
    settings.feed = feedRate;
    settings.speed = spindleSpeed;
    settings.depth = totalDepth;
    settings.depthPerPass = passDepth;
    settings.toolDiameter = diameter;
    lines = input;
    settings.mode = splitMode;
    // Only the unit line itself: "G20" inside a longer line is something else.
    settings.inch = lines.contains(QStringLiteral("G20"));
    // Without a cutter the pocket rings never end, without a depth per pass the passes never
    // reach the depth.
    const bool finite = std::isfinite(feedRate) && std::isfinite(spindleSpeed) && std::isfinite(totalDepth)
                        && std::isfinite(passDepth) && std::isfinite(diameter);
    valid = finite && diameter > 0 && (passDepth > 0 || totalDepth == 0);
    if (!valid)
        qCDebug(lcXToGcode) << "DXFSplitter: no program for cutter" << diameter << "depth" << totalDepth
                            << "per pass" << passDepth;

    future = QtConcurrent::run(WorkPool::instance(), [this] { run(); });
    watcher.setFuture(future);
    return true;
}

QByteArray DXFSplitter::getGcode() const
{
    // The worker writes the program until the job's end.
    return running ? QByteArray() : gcode;
}

QStringList DXFSplitter::getGcodeLines() const
{
    return QString::fromLatin1(getGcode()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void DXFSplitter::pathSplitted()
{
    // The worker has let go of the members.
    { const std::lock_guard<std::mutex> takenOver(members); }
    running = false;
    Q_EMIT finished();
}

void DXFSplitter::run()
{
    const std::lock_guard<std::mutex> held(members);
    if (!valid)
        return;
    limit.restart();
    // The job's processor time counts from here.
    limit.look();
    const bool pocket = settings.mode == SplitInfill;
    // The job's program starts while the shapes are read: it waits for them. Killed when this
    // returns before its end.
    WatchedProgram job;
    memory.restart();
    if (!job.start(jobProgram, jobEnvironment(), memory.limitBytes())) {
        error = pocket ? tr("The pocket could not be calculated: the calculation program %1 cannot be started.")
                             .arg(jobProgram)
                       : tr("The contour could not be calculated: the calculation program %1 cannot be started.")
                             .arg(jobProgram);
        return;
    }
    qCDebug(lcXToGcode) << "initpath";
    if (!initPath())
        return;
    if (pocket)
        qCDebug(lcXToGcode) << "infill";
    else if (settings.mode == SplitCut)
        qCDebug(lcXToGcode) << "cut";
    job.setInput(SplitterJobWire::jobInput(settings, shapePaths));
    runJob(job);
}

void DXFSplitter::runJob(WatchedProgram& job)
{
    const bool pocket = settings.mode == SplitInfill;
    // The job's program runs the polygon library, which cannot look at the limit itself: its
    // processor time is added here.
    SplitterJobWire::Reader records(settings.maxProgramBytes);
    qint64 counted = 0;
    int reportedRings = 0;
    QElapsedTimer sinceReport;
    sinceReport.start();
    bool readable = true;
    standstill.setWindowMs(limit.limitMs() * ProcessorTimeLimit::WallClockFactor);
    standstill.restart();
    QElapsedTimer sinceStandstillLook;
    sinceStandstillLook.start();
    for (bool ended = false; !ended;) {
        // The program is taken as it comes, straight into its room.
        ended = job.waitForEnd(
            kSplitterWatchMs, [&records](qint64* bytes) { return records.room(bytes); },
            [&records](qint64 bytes) { return records.took(bytes); });
        readable = records.add(QByteArray());
        // At its end the program tells its whole processor time.
        const qint64 used = records.hasResult() ? records.result().processorNs : job.processorNs();
        if (used > counted) {
            limit.addNs(used - counted);
            counted = used;
        }
        // Also when the job has just ended: a cancel asked for before its results are taken
        // holds.
        if (mustStop(true))
            return;
        if (!readable)
            break;
        if (!ended && memory.lookAtProgram(job.processId())) {
            const QString reason = ConverterProcess::memoryText(jobProgram, memory.limitBytes());
            error = pocket ? tr("The pocket could not be calculated: %1").arg(reason)
                           : tr("The contour could not be calculated: %1").arg(reason);
            return;
        }
        if (!ended && sinceStandstillLook.hasExpired(kSplitterStandstillLookMs)
            && (sinceStandstillLook.restart(), standstill.lookAtProgram(job.processId()))) {
            const QString reason = ConverterProcess::standstillText(jobProgram, standstill);
            error = pocket ? tr("The pocket could not be calculated: %1").arg(reason)
                           : tr("The contour could not be calculated: %1").arg(reason);
            return;
        }
        const int rings = records.rings();
        if (!ended && (rings != reportedRings || sinceReport.hasExpired(kSplitterProgressMs))) {
            reportedRings = rings;
            sinceReport.restart();
            Q_EMIT progress(rings, int(limit.usedNs() / 1000000000));
        }
    }
    if (!readable || !records.hasResult() || !job.endedWell()) {
        qCDebug(lcXToGcode) << "DXFSplitter: the job's program ended without its result";
        error = pocket ? tr("The pocket could not be calculated: the calculation program stopped without a result.")
                       : tr("The contour could not be calculated: the calculation program stopped without a result.");
        return;
    }
    gcode = records.result().program;
    error = SplitterJob::reasonText(records.result().refusal, settings);
}

bool DXFSplitter::mustStop(bool watchingProgram)
{
    const bool pocket = settings.mode == SplitInfill;
    if (cancelled) {
        error = pocket ? tr("The pocket was cancelled.") : tr("The contour was cancelled.");
        return true;
    }
    if (!(watchingProgram ? limit.exceeded() : limit.look()))
        return false;
    const QString seconds = QString::number(double(limit.limitMs()) / 1000.0, 'g', 3);
    if (pocket)
        error = tr("The pocket used more than %1 s of processor time and was stopped; a larger cutter makes fewer "
                   "rings.").arg(seconds);
    else
        error = tr("The contour used more than %1 s of processor time and was stopped; a drawing with fewer or "
                   "simpler outlines takes less time.")
                    .arg(seconds);
    return true;
}

bool DXFSplitter::initPath()
{
    shapeLines.clear();
    bool beforeFirstMarker = true;
    int read = 0;
    for (const QString& line : qAsConst(lines)) {
        if (++read % kSplitterLinesBetweenLooks == 0 && mustStop())
            return false;
        qCDebug(lcXToGcode) << line;
        // A shape's block ends where the next one's comment or the program's end stands.
        if (line.contains(QLatin1String("(* SHAPE Nr:")) || line.contains(QLatin1String("M2 (Program end)"))) {
            if (beforeFirstMarker) {
                // What came before the first shape's comment belongs to the first shape.
                beforeFirstMarker = false;
                continue;
            }
            processShape();
            shapeLines.clear();
            continue;
        }
        if (line.contains(QLatin1Char('X')))
            shapeLines.append(GcodeWordParser(line));
    }
    return true;
}

void DXFSplitter::processShape()
{
    ShapePathParser parser;
    parser.parse(shapeLines);
    qCDebug(lcXToGcode) << "parsed";
    ClipperLib::Path path;
    path.reserve(size_t(parser.getPoints().size()));
    for (const ShapePathParser::Point& point : parser.getPoints()) {
        const float x = float(settings.scale) * point.x;
        const float y = float(settings.scale) * point.y;
        if (!(std::fabs(x) < kSplitterMaxCoordinate && std::fabs(y) < kSplitterMaxCoordinate)) {
            qCDebug(lcXToGcode) << "DXFSplitter: a shape lies out of range, left out" << point.x << point.y;
            return;
        }
        path.emplace_back(ClipperLib::cInt(x), ClipperLib::cInt(y));
    }
    shapePaths.append(ClipperLib::Paths{std::move(path)});
    qCDebug(lcXToGcode) << "ADD";
}
