#include "vantrell/XToGcode/STL_Slicer/STLSlicer.h"

#include "vantrell/XToGcode/STL_Slicer/src/Cutter.h"
#include "vantrell/XToGcode/STL_Slicer/src/Mesh.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshLog.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshReader.h"
#include "vantrell/XToGcode/STL_Slicer/src/Slicer.h"
#include "vantrell/XToGcode/MachineReach.h"
#include "vantrell/XToGcode/StageClock.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <limits>

namespace STLSlicerN {

namespace {

// Every move starts from this height above the block's top.
const QString safeHeight = QStringLiteral("G0 Z5");
// A layer deeper than this below the block's thickness ends the program.
constexpr double belowBlock = 0.7;

// Per cent of the job done after each stage; the cutter's layers fill the span up to its end.
constexpr int loadedPercent = 5;
constexpr int plannedPercent = 10;
constexpr int slicedPercent = 20;
constexpr int cutPercent = 95;

QString twoDecimals(float value)
{
    return QString::number(double(value), 'f', 2);
}

// The box round every point of the path lists, in path units.
struct PathsExtent
{
    ClipperLib::cInt minX = std::numeric_limits<ClipperLib::cInt>::max();
    ClipperLib::cInt minY = std::numeric_limits<ClipperLib::cInt>::max();
    ClipperLib::cInt maxX = std::numeric_limits<ClipperLib::cInt>::min();
    ClipperLib::cInt maxY = std::numeric_limits<ClipperLib::cInt>::min();
    bool empty() const { return minX > maxX; }
};

PathsExtent pathsExtent(const std::vector<ClipperLib::Paths>& pathLists)
{
    PathsExtent extent;
    for (const ClipperLib::Paths& paths : pathLists) {
        for (const ClipperLib::Path& path : paths) {
            for (const ClipperLib::IntPoint& p : path) {
                extent.minX = std::min(extent.minX, p.X);
                extent.minY = std::min(extent.minY, p.Y);
                extent.maxX = std::max(extent.maxX, p.X);
                extent.maxY = std::max(extent.maxY, p.Y);
            }
        }
    }
    return extent;
}

} // namespace

STLSlicer::JobValues STLSlicer::jobValues(const STLSlicerSettings& s)
{
    JobValues v;
    v.cutDepth = s.cutHeight > s.thickness && s.thickness >= 0 ? s.thickness : s.cutHeight;
    v.limited = s.cutHeight >= 0;
    v.depthStep = s.depthPerPass > v.cutDepth && v.limited ? v.cutDepth : s.depthPerPass;
    v.finishStep = std::min({s.depthPerPass, s.finishStep, s.diameter});
    return v;
}

STLSlicer::STLSlicer(QObject* parent) : QObject(parent) {}

STLSlicer::~STLSlicer()
{
    // No job can start any more: the request stays for the one that may be running.
    cancelled = true;
    worker.wait();
}

void STLSlicer::start(STLSlicerSettings* settings)
{
    if (worker.isRunning()) {
        meshLog([](std::ostream& out) { out << "STLSlicer::start: a job is running; not started"; });
        return;
    }
    // A cancel that came after the last job's last look at it is not this job's. Only this
    // thread starts jobs, so none can begin between the look above and the start below.
    cancelled = false;
    worker.start([this, settings] { calculate(settings); });
}

void STLSlicer::calculate(STLSlicerSettings* settings)
{
    limit.restart();
    // The job's processor time counts from here.
    limit.look();
    QStringList lines;
    try {
        reason = produce(*settings, lines);
    } catch (const std::exception& e) {
        reason = tr("The mesh job failed: %1").arg(QString::fromLocal8Bit(e.what()));
    }
    if (!reason.isEmpty()) {
        lines.clear();
        meshLog([this](std::ostream& out) { out << "STLSlicer: " << reason.toStdString(); });
    }
    program = lines.join(QLatin1Char('\n'));
    Q_EMIT calcProgress(100);
    worker.finish();
    Q_EMIT gcodeGenerated();
}

QString STLSlicer::stopReason() const
{
    if (cancelled)
        return tr("The mesh job was cancelled.");
    return tr("The mesh job used more than %1 s of processor time and was stopped; a larger cutter or step needs "
              "less time.")
        .arg(limit.limitMs() / 1000);
}

QString STLSlicer::tableRefusal(const QString& meshSize, double programX, double programY, float diameter) const
{
    return tr("The mesh measures %1; with the paths of the %2 mm cutter around it the program would measure %3, "
              "larger than the machine's table of %4.")
        .arg(meshSize, QString::number(double(diameter), 'g', 6), MachineReach::sizeText(programX, programY),
             MachineReach::sizeText(tableX, tableY));
}

QString STLSlicer::produce(const STLSlicerSettings& s, QStringList& lines)
{
    times = StageTimes();
    // A missing cutter row leaves zeros: without a positive diameter and steps the planner, the
    // rings and the facing would never end.
    if (!(s.diameter > 0) || !(s.depthPerPass > 0) || !(s.finishStep > 0))
        return tr("The cutter's diameter, depth per pass and finishing step must be greater than 0.");
    const JobValues values = jobValues(s);
    const float depthStep = values.depthStep;
    if (!(depthStep > 0))
        return tr("Nothing to cut: the cut height is %1 mm.").arg(double(s.cutHeight));
    CutterParams params;
    params.diameter = s.diameter;

    StageClock clock;
    Mesh mesh;
    {
        std::ifstream stream(s.inputPath, std::ios::binary);
        loadMesh(s.inputPath, stream, mesh);
    }
    times.load = clock.lap();
    meshLog([this](std::ostream& out) { out << times.load << "\tms load file + base data structures"; });
    if (mesh.faces.empty())
        return tr("The file holds no mesh: no facet or face could be read.");
    // A mesh that no table holds would run to the time limit or give a program out of reach.
    const MeshBounds extent = mesh.extent();
    const double sizeX = double(extent.maxX) - extent.minX;
    const double sizeY = double(extent.maxY) - extent.minY;
    const double sizeZ = double(extent.maxZ) - extent.minZ;
    const QString size = MachineReach::sizeText(sizeX, sizeY, sizeZ);
    if (!MachineReach::within(sizeX) || !MachineReach::within(sizeY) || !MachineReach::within(sizeZ))
        return tr("The mesh measures %1 and lies beyond any machine's reach (%2 mm): it is not sliced.")
            .arg(size)
            .arg(MachineReach::Farthest, 0, 'f', 0);
    // The program reaches beyond the mesh: its outer outline runs round the part.
    const double reach = Cutter::outlineReach(s.diameter);
    if (!MachineReach::fitsTable(sizeX + 2 * reach, sizeY + 2 * reach, tableX, tableY))
        return tableRefusal(size, sizeX + 2 * reach, sizeY + 2 * reach, s.diameter);
    Q_EMIT calcProgress(loadedPercent);

    MeshBounds bounds = mesh.computeSliceHeights(depthStep);
    times.heights = clock.lap();
    // A flat mesh: the cutter needs at least one slice.
    if (mesh.sliceHeights.empty())
        return tr("The mesh is flat: it has no height to cut.");
    const float meshHeight = bounds.maxZ - bounds.minZ;
    SliceSettings sliceSettings;
    sliceSettings.meshHeight = meshHeight;
    sliceSettings.finishStep = values.finishStep;
    sliceSettings.depthStep = depthStep;
    sliceSettings.maxDepth = values.maxDepth(meshHeight);
    sliceSettings.cutter = params;
    sliceSettings.sliceHeights = mesh.sliceHeights;
    sliceSettings.bounds = bounds;
    Slicer slicer;
    slicer.prepare(&mesh, sliceSettings);
    std::vector<SliceLayer>& layers = slicer.planner().layers();
    times.plan = clock.lap();
    meshLog([this](std::ostream& out) { out << times.plan << " ms\tfor SliceHelper"; });
    if (layers.empty())
        return tr("No layer of the mesh lies within the cutting depth.");
    Q_EMIT calcProgress(plannedPercent);

    slicer.slice();
    times.slice = clock.lap();
    meshLog([this](std::ostream& out) { out << times.slice << " ms\tto Slice"; });
    if (stopAsked())
        return stopReason();
    Q_EMIT calcProgress(slicedPercent);

    Cutter cutter;
    cutter.setThreadCount(cutterThreads);
    cutter.setControl([this] { return stopAsked(); },
                      [this](int done, int total) {
                          Q_EMIT calcProgress(slicedPercent + (cutPercent - slicedPercent) * done / total);
                      });
    if (!cutter.run(slicer.contours(), params, layers)) {
        if (cutter.wasStopped())
            return stopReason();
        return tr("The mesh gives no outline to cut around: its faces form no closed cross-section.");
    }

    // A block higher than the mesh is faced down to the mesh's top first, a depth step at a time;
    // the last facing layer repeats the block's top.
    const float t = s.thickness >= 0 ? s.thickness : meshHeight;
    int facingLayers = 0;
    if (t > meshHeight) {
        cutter.planSurface();
        const float top = bounds.maxZ + t - meshHeight;
        const auto addFacing = [&](float z) {
            mesh.sliceHeights.push_back(z);
            layers.push_back({Rough, z, {}});
            ++facingLayers;
        };
        for (float z = bounds.maxZ; !(z > top);) {
            addFacing(z);
            const float next = z + depthStep;
            if (!(next > z))
                break;
            z = next;
        }
        addFacing(top);
        bounds.maxZ = bounds.minZ + t;
    }
    times.cutter = clock.lap();
    meshLog([this](std::ostream& out) { out << times.cutter << " ms\tto get cut paths"; });

    // One path list per layer: the facing layers first, then the cutter's layers from the top
    // down, each roughing layer followed by the outline.
    std::vector<ClipperLib::Paths> pathLists(std::size_t(facingLayers), cutter.facingPaths());
    const auto& results = cutter.results();
    for (std::size_t j = 0; j < results.size(); ++j) {
        ClipperLib::Paths paths;
        for (const ClipperLib::Paths& group : results[j])
            paths.insert(paths.end(), group.begin(), group.end());
        if (layers[results.size() - 1 - j].kind == Rough)
            paths.insert(paths.end(), cutter.outlinePaths().begin(), cutter.outlinePaths().end());
        pathLists.push_back(std::move(paths));
    }
    // Where a mitred corner of the outline reaches farther than the mesh's extent told.
    const PathsExtent written = pathsExtent(pathLists);
    const double programX = double(written.maxX - written.minX) / double(scale);
    const double programY = double(written.maxY - written.minY) / double(scale);
    if (!written.empty() && !MachineReach::fitsTable(programX, programY, tableX, tableY))
        return tableRefusal(size, programX, programY, s.diameter);
    writeGcode(s.feedrate, s.speed, pathLists, mesh.sliceHeights, bounds, t, layers, lines);
    times.write = clock.lap();
    return QString();
}

void STLSlicer::writeGcode(float feedrate, float speed, const std::vector<ClipperLib::Paths>& pathLists,
                           const std::vector<float>& sliceHeights, const MeshBounds& bounds, float thickness,
                           const std::vector<SliceLayer>& layers, QStringList& lines) const
{
    lines << safeHeight << QStringLiteral("F") + twoDecimals(feedrate) << QStringLiteral("S") + twoDecimals(speed)
          << QStringLiteral("M3");
    const std::size_t n = sliceHeights.size();
    const float top = n > 0 ? std::max(bounds.maxZ, sliceHeights.back()) : bounds.maxZ;
    const auto point = [&](const ClipperLib::IntPoint& p) -> QString {
        return QStringLiteral(" X") + twoDecimals(float(p.X) / scale - bounds.minX) + QStringLiteral(" Y")
               + twoDecimals(float(p.Y) / scale - bounds.minY);
    };
    for (std::size_t i = 0; i < pathLists.size() && i < n; ++i) {
        const float z = sliceHeights[n - 1 - i] - top;
        if (z < -thickness - belowBlock)
            break;
        const bool open = n - 1 - i < layers.size() && layers[n - 1 - i].kind == Finish;
        const QString plunge = QStringLiteral("G1 Z ") + twoDecimals(z);
        const ClipperLib::Paths& paths = pathLists[i];
        for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
            if (path->empty())
                continue;
            const QString first = point(path->front());
            lines << safeHeight << QStringLiteral("G0") + first << plunge << QStringLiteral("G1") + first;
            for (auto p = path->begin() + 1; p != path->end(); ++p)
                lines << QStringLiteral("G1") + point(*p);
            if (!open)
                lines << QStringLiteral("G1") + first;
        }
    }
    lines << QStringLiteral("G92.1") << QStringLiteral("G0 Z0") << QStringLiteral("M5");
}

} // namespace STLSlicerN
