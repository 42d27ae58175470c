#include "vantrell/platform/pcb2gcode/IsolationMilling.h"

#include "vantrell/platform/pcb2gcode/GerberReader.h"
#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <QFileInfo>

namespace PcbStandin {

namespace {

// Rings of extra passes lie this many tool widths apart, so that neighbouring grooves overlap.
const double kRingStep = 0.8;
// Millimetres within which neighbouring and nearly collinear corners are merged.
const double kCleanDistance = 0.005;

// The copper seen from below: mirrored about X = 0, or about the middle of its extent.
ShapeGroups mirrored(ShapeGroups groups, bool aboutZero)
{
    ClipperLib::cInt axisTwice = 0;
    if (!aboutZero) {
        const Box box = boundingBox(flattened(groups));
        axisTwice = box.left + box.right;
    }
    for (ClipperLib::Paths& group : groups)
        for (ClipperLib::Path& path : group) {
            for (ClipperLib::IntPoint& p : path)
                p.X = axisTwice - p.X;
            // Mirroring turns every contour around; turn it back, so outer contours stay positive.
            ClipperLib::ReversePath(path);
        }
    return groups;
}

} // namespace

ClipperLib::Paths IsolationMilling::contours(const ShapeGroups& dark, const StandinOptions& options)
{
    ShapeGroups copper = options.layer == StandinOptions::Layer::Back ? mirrored(dark, options.mirrorAbsolute) : dark;
    // Corners closer together than this add nothing a cutter can follow, but each one costs the
    // offset a join; layouts write curves of copper pours with thousands of them.
    for (ClipperLib::Paths& group : copper)
        ClipperLib::CleanPolygons(group, kCleanDistance * kUnitsPerMm);
    const int rings = options.offset > 0 ? options.extraPasses + 1 : 1;
    ClipperLib::Paths result;
    for (int k = 0; k < rings; ++k) {
        const ClipperLib::Paths ring = flattened(offsetOf(copper, options.offset * (1 + k * kRingStep * 2) * kUnitsPerMm));
        result.insert(result.end(), ring.begin(), ring.end());
    }
    if (options.optimise) {
        std::vector<ClipperLib::IntPoint> starts;
        for (const ClipperLib::Path& path : result)
            starts.push_back(path.front());
        ClipperLib::Paths ordered;
        for (const size_t i : nearestFirstOrder(starts))
            ordered.push_back(result[i]);
        result.swap(ordered);
    }
    return result;
}

bool IsolationMilling::write(const StandinOptions& options, const QByteArray& gerber, GcodeProgram& program, QString& error)
{
    ShapeGroups dark;
    if (!GerberReader::readDark(gerber, dark, error))
        return false;
    const ClipperLib::Paths paths = contours(dark, options);
    if (paths.empty()) {
        error = QStringLiteral("the layer draws no copper");
        return false;
    }
    const int rings = options.offset > 0 ? options.extraPasses + 1 : 1;
    // Twelve lines before the first move: the first three and the twelfth say nothing the
    // machine needs, so a reader that drops them loses nothing.
    program.comment(options.layerName() + QStringLiteral(" copper: isolation milling"));
    program.comment(QString::number(rings) + QStringLiteral(" rings, the first ") + program.number(options.offset)
                    + QStringLiteral(" off the copper"));
    program.comment(QStringLiteral("input ") + QFileInfo(options.input).fileName());
    program.modes();
    program.rapidZ(options.zchange);
    program.speed(options.millSpeed);
    program.spindleOn();
    program.comment(QString::number(paths.size()) + QStringLiteral(" contours"));
    program.line(QStringLiteral("G04 P0 ( dwell for no time )"));
    for (const ClipperLib::Path& path : paths) {
        program.rapidZ(options.zsafe);
        program.rapidXY(toMm(path.front().X), toMm(path.front().Y));
        program.feed(options.millVertFeed);
        program.cutZ(options.zwork);
        program.feed(options.millFeed);
        for (size_t i = 1; i <= path.size(); ++i) {
            const ClipperLib::IntPoint& p = path[i % path.size()];
            program.cutXY(toMm(p.X), toMm(p.Y));
        }
    }
    program.rapidZ(options.zchange);
    program.line(QStringLiteral("M5"));
    program.line(QStringLiteral("M2"));
    return true;
}

} // namespace PcbStandin
