#include "vantrell/platform/pcb2gcode/DrillProgram.h"

#include "vantrell/grbl/GcodeNumber.h"
#include "vantrell/platform/pcb2gcode/ExcellonReader.h"
#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <QFileInfo>

namespace PcbStandin {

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
    int holes = 0;
    for (const ExcellonReader::Tool& tool : tools)
        holes += tool.holes.size();
    program.comment(QStringLiteral("drill: ") + QString::number(holes) + QStringLiteral(" holes with ")
                    + QString::number(tools.size()) + QStringLiteral(" bits"));
    program.comment(QStringLiteral("input ") + QFileInfo(options.input).fileName());
    program.modes();
    program.speed(options.drillSpeed);
    for (const ExcellonReader::Tool& tool : tools) {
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
        for (const QPointF& hole : tool.holes)
            points.push_back(toPoint(hole.x(), hole.y()));
        std::vector<size_t> order(points.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        if (options.optimise)
            order = nearestFirstOrder(points);
        for (const size_t i : order) {
            const QPointF& hole = tool.holes.at(int(i));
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
