#include "vantrell/XToGcode/SplitterJob.h"

#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/grbl/GcodeNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// The offsetter's corners: mitred up to twice the offset, arcs within a quarter unit.
const double kSplitterMiterLimit = 2.0;
const double kSplitterArcTolerance = 0.25;
// Height of the rapid moves between paths, in millimetres.
const float kSplitterSafeHeight = 3.0f;
const float kSplitterMmToInch = 0.0393701f;
const float kSplitterInchToMm = 25.4f;

// A number of the program: fixed-point with three decimals, never "-0.000".
QByteArray splitterNumber(float value)
{
    QByteArray text = QByteArray::number(double(value), 'f', 3);
    if (text == "-0.000")
        text = "0.000";
    return text;
}

// The net area of paths: outlines count positive, holes negative.
double netArea(const ClipperLib::Paths& paths)
{
    double area = 0;
    for (const ClipperLib::Path& path : paths)
        area += ClipperLib::Area(path);
    return area;
}

} // namespace

QString SplitterJob::sizeText(qint64 bytes)
{
    if (bytes < 1000000)
        return tr("%1 bytes").arg(bytes);
    return tr("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
}

SplitterJob::SplitterJob(const Settings& jobSettings, QVector<ClipperLib::Paths> jobShapes)
    : settings(jobSettings), shapes(std::move(jobShapes))
{
}

QString SplitterJob::reasonText(const Refusal& refusal, const Settings& settings)
{
    switch (refusal.kind) {
    case Refusal::None:
        break;
    case Refusal::CannotOffset:
        return tr("The drawing's outlines cannot be offset: %1").arg(refusal.detail);
    case Refusal::NothingToCut:
        return tr("nothing to cut in this drawing: it has no closed outline to pocket or cut along");
    case Refusal::PocketTooLarge: {
        const double cleared = refusal.clearedPercent;
        return tr("The program would be larger than the %1 a program may have: the rings that clear the first %2 % "
                  "of the pocket already make %3; a larger cutter or depth per pass makes it smaller.")
            .arg(sizeText(settings.maxProgramBytes),
                 QString::number(std::max(cleared, 0.0), 'f', cleared < 10 ? 1 : 0), sizeText(refusal.bytes));
    }
    case Refusal::ProgramTooLarge:
        return tr("The program would be %1, more than the %2 a program may have; a larger cutter or depth per pass "
                  "makes it smaller.")
            .arg(sizeText(refusal.bytes), sizeText(settings.maxProgramBytes));
    }
    return QString();
}

void SplitterJob::run(const std::function<void(int rings)>& ringMade, const PieceTaker& takePiece, int pieceBytes)
{
    try {
        planPasses();
        if (settings.mode == SplitInfill)
            infill(ringMade);
        else if (settings.mode == SplitCut)
            cut();
    } catch (const ClipperLib::clipperException& exception) {
        qCDebug(lcXToGcode) << "DXFSplitter: the polygon library refused the drawing:" << exception.what();
        refused.kind = Refusal::CannotOffset;
        refused.detail = QString::fromLocal8Bit(exception.what());
        return;
    }
    if (refused.kind != Refusal::None) {
        paths.clear();
        return;
    }
    if (paths.empty() && (settings.mode == SplitInfill || settings.mode == SplitCut))
        refused.kind = Refusal::NothingToCut;
    qCDebug(lcXToGcode) << "createGcode";
    if (!createGcode(takePiece, pieceBytes))
        program.clear();
}

ClipperLib::Paths SplitterJob::shapeArea() const
{
    // XOR of the shapes alone, even-odd: a shape inside another is a hole, one inside a hole
    // an island again. Shapes of fewer than three points are dropped by the library.
    ClipperLib::Clipper clipper;
    for (const ClipperLib::Paths& shape : shapes)
        clipper.AddPaths(shape, ClipperLib::ptClip, true);
    ClipperLib::Paths area;
    clipper.Execute(ClipperLib::ctXor, area, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return area;
}

ClipperLib::Paths SplitterJob::offset(const ClipperLib::Paths& area, double delta)
{
    ClipperLib::ClipperOffset offsetter(kSplitterMiterLimit, kSplitterArcTolerance);
    offsetter.AddPaths(area, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    offsetter.Execute(result, delta);
    return result;
}

float SplitterJob::radius() const
{
    // The cutter's diameter is always in millimetres.
    return settings.toolDiameter * 0.5f * float(settings.scale) / (settings.inch ? kSplitterInchToMm : 1.0f);
}

void SplitterJob::addToolPaths(const ClipperLib::Paths& found)
{
    const QByteArray up = safeHeight();
    for (const ClipperLib::Path& path : found) {
        PathText text;
        text.lead = up + "G0 " + point(path.front()) + '\n';
        for (const ClipperLib::IntPoint& p : path)
            text.body += "G1 " + point(p) + '\n';
        text.body += "G1 " + point(path.front()) + '\n';
        passBytes += text.lead.size() + text.body.size();
        // A pass larger than a program may be makes no program: its text is only counted.
        if (passBytes <= settings.maxProgramBytes)
            texts.push_back(std::move(text));
        paths.push_back(path);
    }
}

void SplitterJob::infill(const std::function<void(int rings)>& ringMade)
{
    qCDebug(lcXToGcode) << "infill " << shapes.size();
    const float r = radius();
    // The first ring one radius inside the outline, the next 0.1 radius further, then rings
    // 0.6 radius apart, until nothing is left. Each ring is offset from the one before: an
    // offset of the whole area by a large distance crosses itself wherever the outline is
    // detailed, which makes every later ring slower than the one before.
    const ClipperLib::Paths area = shapeArea();
    areaSize = netArea(area);
    ClipperLib::Paths ring = offset(area, -r);
    float increment = 0.1f * r;
    for (int rings = 1; !ring.empty(); ++rings) {
        qCDebug(lcXToGcode) << "solutions:" << ring.size();
        addToolPaths(ring);
        if (ringMade)
            ringMade(rings);
        ClipperLib::Paths next = offset(ring, -increment);
        // After the last ring the program is complete and createGcode() tells its size.
        if (!next.empty() && !pocketFits(ring))
            return;
        ring = std::move(next);
        increment = 0.6f * r;
    }
    // The innermost ring first, each ring's paths from the last to the first.
    std::reverse(paths.begin(), paths.end());
}

void SplitterJob::cut()
{
    qCDebug(lcXToGcode) << "cut " << shapes.size();
    const float r = radius();
    addToolPaths(offset(shapeArea(), r));
    std::reverse(paths.begin(), paths.end());
}

QByteArray SplitterJob::point(const ClipperLib::IntPoint& p) const
{
    const float scale = float(settings.scale);
    return 'X' + splitterNumber(float(p.X) / scale) + " Y" + splitterNumber(float(p.Y) / scale);
}

QByteArray SplitterJob::plunge(float z) const
{
    // Depths are millimetres, written in the input's units.
    return "G1 Z" + splitterNumber(z * unitsPerMm()) + '\n';
}

QByteArray SplitterJob::safeHeight() const
{
    return "G0 Z" + splitterNumber(kSplitterSafeHeight * unitsPerMm()) + '\n';
}

float SplitterJob::unitsPerMm() const
{
    return settings.inch ? kSplitterMmToInch : 1.0f;
}

QByteArray SplitterJob::header() const
{
    // Depths and feed are millimetres; X and Y stay in the input's units.
    QByteArray text = settings.inch ? "G20\n" : "G21\n";
    text += safeHeight();
    text += 'F' + GRBL::formatGcodeNumber(double(settings.feed * unitsPerMm())).toLatin1() + '\n';
    text += 'S' + GRBL::formatGcodeNumber(double(settings.speed)).toLatin1() + '\n';
    text += "M3\n";
    return text;
}

QByteArray SplitterJob::footer() const
{
    return "G92.1\nG0 Z0\nM5\n";
}

template<typename Pass>
void SplitterJob::forEachPass(Pass pass) const
{
    // Passes one depth per pass apart; the last one exactly at the depth.
    const float depth = settings.depth;
    float z = std::max(-depth, -settings.depthPerPass);
    for (;;) {
        pass(z);
        if (z == -depth)
            return;
        float next = std::max(-depth, z - settings.depthPerPass);
        // A depth per pass below the precision of z would never get deeper.
        if (!(next < z))
            next = -depth;
        z = next;
    }
}

void SplitterJob::planPasses()
{
    forEachPass([this](float z) {
        ++passes;
        plungeBytes += plunge(z).size();
    });
}

qint64 SplitterJob::programBytes() const
{
    // Every pass mills every path: its text and the pass's plunge.
    return header().size() + footer().size() + passes * passBytes + qint64(paths.size()) * plungeBytes;
}

bool SplitterJob::pocketFits(const ClipperLib::Paths& left)
{
    const qint64 least = programBytes();
    if (least <= settings.maxProgramBytes)
        return true;
    refused.kind = Refusal::PocketTooLarge;
    refused.bytes = least;
    refused.clearedPercent = 100.0 * (1.0 - netArea(left) / areaSize);
    return false;
}

bool SplitterJob::createGcode(const PieceTaker& takePiece, int pieceBytes)
{
    qCDebug(lcXToGcode) << "create Gcode Splitter";
    const qint64 total = programBytes();
    if (total > settings.maxProgramBytes) {
        refused.kind = Refusal::ProgramTooLarge;
        refused.bytes = total;
        return false;
    }
    // Handed over in pieces, the program is written into one piece's room again and again.
    program.reserve(takePiece ? pieceBytes + 4096 : int(total));
    bool taken = true;
    const auto handOver = [&] {
        taken = taken && takePiece(program, total);
        // The room stays reserved for the next piece.
        program.truncate(0);
    };
    program += header();
    // Every pass mills the same paths, only the plunges differ. The texts are in the order the
    // paths were made, the reverse of the milling order.
    forEachPass([&](float z) {
        const QByteArray down = plunge(z);
        for (auto text = texts.rbegin(); text != texts.rend() && taken; ++text) {
            program += text->lead;
            program += down;
            program += text->body;
            if (takePiece && program.size() >= pieceBytes)
                handOver();
        }
    });
    program += footer();
    if (takePiece)
        handOver();
    return taken;
}
