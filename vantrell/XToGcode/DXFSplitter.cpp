#include "vantrell/XToGcode/DXFSplitter.h"

#include "vantrell/XToGcode/ShapePathParser.h"
#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/grbl/GcodeNumber.h"
#include "vantrell/grbl/WorkPool.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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
// Integer coordinates stay well inside the polygon library's range, offsets included.
const double kSplitterMaxCoordinate = 1e18;

// A number of the program: fixed-point with three decimals, never "-0.000".
QByteArray splitterNumber(float value)
{
    QByteArray text = QByteArray::number(double(value), 'f', 3);
    if (text == "-0.000")
        text = "0.000";
    return text;
}

// A program's size for the user: in bytes below a megabyte, else in megabytes.
QString splitterSize(qint64 bytes)
{
    if (bytes < 1000000)
        return DXFSplitter::tr("%1 bytes").arg(bytes);
    return DXFSplitter::tr("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
}

} // namespace

DXFSplitter::DXFSplitter(QObject* parent) : QObject(parent)
{
    connect(&watcher, &QFutureWatcher<void>::finished, this, &DXFSplitter::pathSplitted, Qt::QueuedConnection);
}

DXFSplitter::~DXFSplitter()
{
    // The worker writes this object's members.
    cancelled = true;
    future.waitForFinished();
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
    error.clear();
    lines.clear();
    shapePaths.clear();
    shapeLines.clear();
    toolPaths.clear();
    gcode.clear();

    scale = 10000000;
    feed = feedRate;
    speed = spindleSpeed;
    depth = totalDepth;
    depthPerPass = passDepth;
    toolDiameter = diameter;
    lines = input;
    mode = splitMode;
    // Only the unit line itself: "G20" inside a longer line is something else.
    inch = lines.contains(QStringLiteral("G20"));
    // Without a cutter the pocket rings never end, without a depth per pass the passes never
    // reach the depth.
    const bool finite = std::isfinite(feed) && std::isfinite(speed) && std::isfinite(depth)
                        && std::isfinite(depthPerPass) && std::isfinite(toolDiameter);
    valid = finite && toolDiameter > 0 && (depthPerPass > 0 || depth == 0);
    if (!valid)
        qCDebug(lcXToGcode) << "DXFSplitter: no program for cutter" << toolDiameter << "depth" << depth
                            << "per pass" << depthPerPass;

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
    running = false;
    Q_EMIT finished();
}

void DXFSplitter::run()
{
    if (!valid)
        return;
    limit.restart();
    // The job's processor time counts from here.
    limit.look();
    qCDebug(lcXToGcode) << "initpath";
    initPath();
    try {
        if (mode == SplitInfill) {
            qCDebug(lcXToGcode) << "infill";
            infill();
        } else if (mode == SplitCut) {
            qCDebug(lcXToGcode) << "cut";
            cut();
        }
    } catch (const ClipperLib::clipperException& exception) {
        qCDebug(lcXToGcode) << "DXFSplitter: the polygon library refused the drawing:" << exception.what();
        error = tr("The drawing's outlines cannot be offset: %1").arg(QString::fromLocal8Bit(exception.what()));
        return;
    }
    if (!error.isEmpty()) {
        toolPaths.clear();
        return;
    }
    if (toolPaths.empty() && (mode == SplitInfill || mode == SplitCut))
        error = tr("nothing to cut in this drawing: it has no closed outline to pocket or cut along");
    qCDebug(lcXToGcode) << "createGcode";
    if (!createGcode())
        gcode.clear();
}

bool DXFSplitter::mustStop()
{
    const bool pocket = mode == SplitInfill;
    if (cancelled) {
        error = pocket ? tr("The pocket was cancelled.") : tr("The contour was cancelled.");
        return true;
    }
    if (!limit.look())
        return false;
    const QString seconds = QString::number(double(limit.limitMs()) / 1000.0, 'g', 3);
    error = pocket ? tr("The pocket took longer than %1 s and was stopped.").arg(seconds)
                   : tr("The contour took longer than %1 s and was stopped.").arg(seconds);
    return true;
}

void DXFSplitter::initPath()
{
    shapeLines.clear();
    bool beforeFirstMarker = true;
    for (const QString& line : qAsConst(lines)) {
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
}

void DXFSplitter::processShape()
{
    ShapePathParser parser;
    parser.parse(shapeLines);
    qCDebug(lcXToGcode) << "parsed";
    ClipperLib::Path path;
    path.reserve(size_t(parser.getPoints().size()));
    for (const ShapePathParser::Point& point : parser.getPoints()) {
        const float x = float(scale) * point.x;
        const float y = float(scale) * point.y;
        if (!(std::fabs(x) < kSplitterMaxCoordinate && std::fabs(y) < kSplitterMaxCoordinate)) {
            qCDebug(lcXToGcode) << "DXFSplitter: a shape lies out of range, left out" << point.x << point.y;
            return;
        }
        path.emplace_back(ClipperLib::cInt(x), ClipperLib::cInt(y));
    }
    shapePaths.append(ClipperLib::Paths{std::move(path)});
    qCDebug(lcXToGcode) << "ADD";
}

ClipperLib::Paths DXFSplitter::shapeArea() const
{
    // XOR of the shapes alone, even-odd: a shape inside another is a hole, one inside a hole
    // an island again. Shapes of fewer than three points are dropped by the library.
    ClipperLib::Clipper clipper;
    for (const ClipperLib::Paths& shape : shapePaths)
        clipper.AddPaths(shape, ClipperLib::ptClip, true);
    ClipperLib::Paths area;
    clipper.Execute(ClipperLib::ctXor, area, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return area;
}

ClipperLib::Paths DXFSplitter::offset(const ClipperLib::Paths& area, double delta)
{
    ClipperLib::ClipperOffset offsetter(kSplitterMiterLimit, kSplitterArcTolerance);
    offsetter.AddPaths(area, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    offsetter.Execute(result, delta);
    return result;
}

void DXFSplitter::addToolPaths(const ClipperLib::Paths& paths)
{
    toolPaths.insert(toolPaths.end(), paths.begin(), paths.end());
}

void DXFSplitter::infill()
{
    toolPaths.clear();
    qCDebug(lcXToGcode) << "infill " << shapePaths.size();
    // The radius in the input's units; the cutter's diameter is always in millimetres.
    const float radius = toolDiameter * 0.5f * float(scale) / (inch ? kSplitterInchToMm : 1.0f);
    // The first ring one radius inside the outline, the next 0.1 radius further, then rings
    // 0.6 radius apart, until nothing is left. Each ring is offset from the one before: an
    // offset of the whole area by a large distance crosses itself wherever the outline is
    // detailed, which makes every later ring slower than the one before.
    ClipperLib::Paths ring = offset(shapeArea(), -radius);
    float increment = 0.1f * radius;
    int rings = 0;
    while (!ring.empty() && !mustStop()) {
        qCDebug(lcXToGcode) << "solutions:" << ring.size();
        addToolPaths(ring);
        Q_EMIT progress(++rings);
        ring = offset(ring, -increment);
        increment = 0.6f * radius;
    }
    // The innermost ring first, each ring's paths from the last to the first.
    std::reverse(toolPaths.begin(), toolPaths.end());
}

void DXFSplitter::cut()
{
    toolPaths.clear();
    qCDebug(lcXToGcode) << "cut " << shapePaths.size();
    const float radius = toolDiameter * 0.5f * float(scale) / (inch ? kSplitterInchToMm : 1.0f);
    if (mustStop())
        return;
    addToolPaths(offset(shapeArea(), radius));
    if (mustStop())
        return;
    std::reverse(toolPaths.begin(), toolPaths.end());
}

QByteArray DXFSplitter::point(const ClipperLib::IntPoint& p) const
{
    return 'X' + splitterNumber(float(p.X) / float(scale)) + " Y" + splitterNumber(float(p.Y) / float(scale));
}

template<typename Pass>
bool DXFSplitter::forEachPass(Pass pass)
{
    // Passes one depth per pass apart; the last one exactly at the depth.
    float z = std::max(-depth, -depthPerPass);
    for (;;) {
        if (mustStop())
            return false;
        pass(z);
        if (z == -depth)
            return true;
        float next = std::max(-depth, z - depthPerPass);
        // A depth per pass below the precision of z would never get deeper.
        if (!(next < z))
            next = -depth;
        z = next;
    }
}

bool DXFSplitter::createGcode()
{
    qCDebug(lcXToGcode) << "create Gcode Splitter";
    // Depths and feed are millimetres; X and Y stay in the input's units.
    const float unit = inch ? kSplitterMmToInch : 1.0f;
    const QByteArray safeHeight = "G0 Z" + splitterNumber(kSplitterSafeHeight * unit) + '\n';
    QByteArray header = inch ? "G20\n" : "G21\n";
    header += safeHeight;
    header += 'F' + GRBL::formatGcodeNumber(double(feed * unit)).toLatin1() + '\n';
    header += 'S' + GRBL::formatGcodeNumber(double(speed)).toLatin1() + '\n';
    header += "M3\n";
    const QByteArray footer = "G92.1\nG0 Z0\nM5\n";
    const auto plunge = [unit](float z) -> QByteArray { return "G1 Z" + splitterNumber(z * unit) + '\n'; };

    // Every pass mills the same paths, only the plunges differ: one pass's text is made once,
    // without them, and tells each pass's size. It is kept only while it fits in a program.
    QByteArray pass;
    qint64 passBytes = 0;
    const auto add = [&](const QByteArray& text) {
        passBytes += text.size();
        if (passBytes <= maxProgramBytes)
            pass += text;
    };
    // Where in `pass` each path's plunge goes.
    std::vector<int> plungeAt;
    plungeAt.reserve(toolPaths.size());
    for (const ClipperLib::Path& path : qAsConst(toolPaths)) {
        if (mustStop())
            return false;
        const QByteArray first = "G1 " + point(path.front()) + '\n';
        add(safeHeight + "G0 " + point(path.front()) + '\n');
        plungeAt.push_back(int(std::min(passBytes, maxProgramBytes)));
        for (const ClipperLib::IntPoint& p : path)
            add("G1 " + point(p) + '\n');
        add(first);
    }
    const qint64 paths = qint64(toolPaths.size());
    qint64 total = header.size() + footer.size();
    if (!forEachPass([&](float z) { total += passBytes + paths * plunge(z).size(); }))
        return false;
    if (total > maxProgramBytes) {
        error = tr("The program would be %1, more than the %2 a program may have; a larger cutter or depth per pass "
                   "makes it smaller.")
                    .arg(splitterSize(total), splitterSize(maxProgramBytes));
        return false;
    }

    gcode.reserve(int(total));
    gcode += header;
    if (!forEachPass([&](float z) {
            const QByteArray down = plunge(z);
            int from = 0;
            for (const int at : plungeAt) {
                gcode.append(pass.constData() + from, at - from);
                gcode += down;
                from = at;
            }
            gcode.append(pass.constData() + from, pass.size() - from);
        }))
        return false;
    gcode += footer;
    return true;
}
