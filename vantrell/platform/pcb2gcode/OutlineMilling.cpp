/*
 * Turns an outline layer into a milling program. The Gerber text becomes board contours, those
 * become planned cuts, and each cut becomes a list of points split where tabs begin and end, so
 * that the height can change between two points. Everything that can be refused is checked before
 * the first line goes into the program, so a false return leaves the program as it was. The
 * writing loop then runs through each list once per depth.
 */
#include "vantrell/platform/pcb2gcode/OutlineMilling.h"

#include "vantrell/platform/pcb2gcode/BoardCuts.h"
#include "vantrell/platform/pcb2gcode/BoardEdge.h"
#include "vantrell/platform/pcb2gcode/GerberReader.h"
#include "vantrell/platform/pcb2gcode/PcbGeometry.h"
#include "vantrell/platform/pcb2gcode/PlaceText.h"
#include "vantrell/platform/pcb2gcode/Tabs.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace PcbStandin {

namespace {

// More passes than this means an infeed far too small for the depth.
const int kMostPasses = 1000;

// One corner of the path with whether the piece leading to it crosses a tab.
struct OutlineStep
{
    // Where the piece ends. It begins at the step before, and for the first step at the last one,
    // since the path is closed.
    double x;
    double y;
    bool overTab;
};

// The path as steps in millimetres, cut at the ends of the tabs: `count` tabs, `span` long,
// centred at equal distances along the path, the first half a distance after its start.
std::vector<OutlineStep> outlineSteps(const ClipperLib::Path& path, int count, double span)
{
    std::vector<OutlineStep> steps;
    double length = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const ClipperLib::IntPoint& a = path[i];
        const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
        length += std::hypot(toMm(b.X - a.X), toMm(b.Y - a.Y));
    }
    // For a length of 100, two tabs and a span of 4, the centres are 25 and 75 and the ends 23,
    // 27, 73, 77. The walk below needs them ascending, which holds only while the span is no
    // longer than length / count.
    std::vector<double> ends;
    for (int t = 0; t < count; ++t) {
        const double centre = (t + 0.5) * length / count;
        ends.push_back(centre - span / 2);
        ends.push_back(centre + span / 2);
    }
    const auto overTab = [&](double s) {
        for (int t = 0; t < count; ++t)
            if (s > ends[2 * t] && s < ends[2 * t + 1])
                return true;
        return false;
    };
    double s = 0;
    size_t next = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const double ax = toMm(path[i].X);
        const double ay = toMm(path[i].Y);
        const double bx = toMm(path[(i + 1) % path.size()].X);
        const double by = toMm(path[(i + 1) % path.size()].Y);
        const double piece = std::hypot(bx - ax, by - ay);
        double from = s;
        // `s` is the distance along the path at corner i: a piece of 40 that starts at 20 meets an
        // end at 30 with t = 0.25. An end exactly on the far corner is left to the next piece,
        // where t is 0.
        while (next < ends.size() && ends[next] < s + piece) {
            const double t = (ends[next] - s) / piece;
            steps.push_back({ax + (bx - ax) * t, ay + (by - ay) * t, overTab((from + ends[next]) / 2)});
            from = ends[next];
            ++next;
        }
        // The middle of the stretch decides, as its ends may lie right on a tab's border. The last
        // corner added is path[0], so the list ends where the path starts.
        steps.push_back({bx, by, overTab((from + s + piece) / 2)});
        s += piece;
    }
    return steps;
}

double outlineLength(const std::vector<OutlineStep>& steps)
{
    double length = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const OutlineStep& a = steps[i];
        const OutlineStep& b = steps[(i + 1) % steps.size()];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

} // namespace

bool OutlineMilling::write(const StandinOptions& options, const QByteArray& gerber, GcodeProgram& program, QString& error)
{
    GerberReader reader;
    if (!reader.read(gerber)) {
        error = reader.errorText();
        return false;
    }
    // The cutter's radius eats into the tab from both ends: bridges of 2 mm and a cutter of 3 mm
    // need a raised span of 5 mm.
    const Tabs tabs{options.bridges > 0 ? options.bridgesNum : 0, options.bridges + options.cutterDiameter};
    ClipperLib::Paths board;
    std::vector<BoardCuts::Cut> edges;
    if (!BoardEdge::find(reader.artwork(), options.cutterDiameter, tabs, board, error)
        || !BoardCuts::plan(board, options.cutterDiameter, edges, error))
        return false;
    // A zcut of -2 with an infeed of 0.6 gives 3.33, so 4 passes. The tiny subtraction keeps a
    // rounding error from adding a pass when the infeed divides the depth evenly.
    const int passes = std::max(1, int(std::ceil(-options.zcut / options.cutInfeed - 1e-9)));
    if (passes > kMostPasses) {
        error = QCoreApplication::translate("PcbStandin", "--cut-infeed is too small for --zcut: more than 1000 passes");
        return false;
    }
    std::vector<std::vector<OutlineStep>> cuts;
    for (const BoardCuts::Cut& edge : edges) {
        const int edgeTabs = edge.aroundBoard ? tabs.count : 0;
        cuts.push_back(outlineSteps(edge.path, edgeTabs, tabs.span));
        if (edgeTabs > 0 && !tabs.fitOn(outlineLength(cuts.back()))) {
            error = QCoreApplication::translate("PcbStandin", "the tabs take more than half of the outline %1").arg(boxText(edge.edge));
            return false;
        }
    }

    program.comment(QStringLiteral("outline: ") + QString::number(cuts.size()) + (cuts.size() == 1 ? QStringLiteral(" edge, ") : QStringLiteral(" edges, "))
                    + QString::number(passes) + QStringLiteral(" passes down to ") + program.number(options.zcut)
                    + QStringLiteral(", ") + QString::number(tabs.count) + QStringLiteral(" tabs on each board's outer edge"));
    program.comment(QStringLiteral("input ") + QFileInfo(options.input).fileName());
    program.modes();
    program.rapidZ(options.zchange);
    program.speed(options.cutSpeed);
    program.spindleOn();
    program.rapidZ(options.zsafe);
    program.feed(options.cutFeed);
    for (const std::vector<OutlineStep>& steps : cuts) {
        // Each pass also ends at this point, so the next one can go deeper on the spot without a
        // move in X or Y.
        const OutlineStep& start = steps.back();
        program.rapidXY(start.x, start.y);
        // Every pass goes through the same points: their moves are written out once.
        std::vector<QString> moves;
        moves.reserve(steps.size());
        for (const OutlineStep& step : steps)
            moves.push_back(QStringLiteral("G01 ") + program.position(step.x, step.y));
        for (int k = 1; k <= passes; ++k) {
            // In the example above: -0.6, -1.2, -1.8, and then -2 instead of -2.4.
            const double depth = std::max(options.zcut, -k * options.cutInfeed);
            double z = depth;
            program.cutZ(depth);
            for (size_t i = 0; i < steps.size(); ++i) {
                // Only passes deeper than the tab's top rise: with zbridges at -1, the pass at
                // -0.6 stays level and the one at -1.2 lifts to -1 over each tab.
                const double wanted = steps[i].overTab && depth < options.zbridges ? options.zbridges : depth;
                if (wanted != z) {
                    program.cutZ(wanted);
                    z = wanted;
                }
                program.line(moves[i]);
            }
        }
        // The cutter must be out of the material before the rapid move to the next path.
        program.rapidZ(options.zsafe);
    }
    program.rapidZ(options.zchange);
    program.line(QStringLiteral("M5"));
    program.line(QStringLiteral("M2"));
    return true;
}

} // namespace PcbStandin
