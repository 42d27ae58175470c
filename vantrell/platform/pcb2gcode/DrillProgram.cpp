#include "vantrell/platform/pcb2gcode/DrillProgram.h"

#include "vantrell/grbl/GcodeNumber.h"
#include "vantrell/platform/pcb2gcode/ExcellonReader.h"
#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <QFileInfo>

#include <cmath>

namespace PcbStandin {

namespace {

// Holes of a slot lie this many bit diameters apart: a quarter leaves ridges of about 3 % of
// the radius between them.
const double kSlotHoleStep = 0.25;

// More holes in one slot than this means a bit far too thin for its length.
const double kMostSlotHoles = 10000;

// The holes a bit drills: its own, then each slot as a row of overlapping holes from one end to
// the other. False with the reason for a slot that would take too many.
bool holesOf(const ExcellonReader::Tool& tool, QVector<QPointF>& holes, QString& error)
{
    holes = tool.holes;
    for (const QLineF& slot : tool.slotLines) {
        const double steps = std::ceil(slot.length() / (tool.diameter * kSlotHoleStep));
        if (steps > kMostSlotHoles) {
            error = QStringLiteral("a slot of T") + QString::number(tool.number) + QStringLiteral(" is too long for its bit: more than 10000 holes");
            return false;
        }
        const int n = int(steps);
        for (int i = 0; i <= n; ++i)
            holes.append(slot.pointAt(n == 0 ? 0 : double(i) / n));
    }
    return true;
}

} // namespace

bool DrillProgram::write(const StandinOptions& options, const QByteArray& excellon, GcodeProgram& program, QString& error)
{
    ExcellonReader reader;
    if (!reader.read(excellon)) {
        error = reader.errorText();
        return false;
    }
    const QVector<ExcellonReader::Tool> tools = reader.tools();
    if (tools.isEmpty()) {
        error = QStringLiteral("the drill file has no holes");
        return false;
    }
    QVector<QVector<QPointF>> holesPerTool;
    int holes = 0;
    int slotCount = 0;
    for (const ExcellonReader::Tool& tool : tools) {
        holesPerTool.append(QVector<QPointF>());
        if (!holesOf(tool, holesPerTool.last(), error))
            return false;
        holes += holesPerTool.last().size();
        slotCount += tool.slotLines.size();
    }
    program.comment(QStringLiteral("drill: ") + QString::number(holes) + QStringLiteral(" holes with ")
                    + QString::number(tools.size()) + QStringLiteral(" bits")
                    + (slotCount > 0 ? QStringLiteral(", ") + QString::number(slotCount) + QStringLiteral(" slots as rows of holes") : QString()));
    program.comment(QStringLiteral("input ") + QFileInfo(options.input).fileName());
    program.modes();
    program.speed(options.drillSpeed);
    for (int t = 0; t < tools.size(); ++t) {
        const ExcellonReader::Tool& tool = tools.at(t);
        const QVector<QPointF>& toolHoles = holesPerTool.at(t);
        // Up and the spindle stopped before anyone reaches for the bit.
        program.rapidZ(options.zchange);
        program.line(QStringLiteral("M5"));
        program.line(QStringLiteral("(MSG, Change tool bit to drill size ") + GRBL::formatGcodeNumber(tool.diameter)
                     + QStringLiteral("mm)"));
        program.line(QStringLiteral("M6 (Tool change.)"));
        program.line(QStringLiteral("M0 (Temporary machine stop.)"));
        program.spindleOn();
        program.rapidZ(options.zsafe);
        std::vector<ClipperLib::IntPoint> points;
        for (const QPointF& hole : toolHoles)
            points.push_back(toPoint(hole.x(), hole.y()));
        std::vector<size_t> order(points.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        if (options.optimise)
            order = nearestFirstOrder(points);
        for (const size_t i : order) {
            const QPointF& hole = toolHoles.at(int(i));
            program.line(QStringLiteral("G0 ") + program.position(hole.x(), hole.y()));
            program.line(QStringLiteral("G1 Z") + program.number(options.zdrill) + QStringLiteral(" F")
                         + program.number(options.drillFeed));
            program.line(QStringLiteral("G0 Z") + program.number(options.zsafe));
        }
    }
    program.rapidZ(options.zchange);
    program.line(QStringLiteral("M5"));
    program.line(QStringLiteral("M2"));
    return true;
}

} // namespace PcbStandin
