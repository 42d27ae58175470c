#include "vantrell/view3d/ToolPath.h"

#include "vantrell/view3d/View3dLog.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MillimetresPerInch = 25.4f;
// Arcs get about this many segments per radian.
constexpr double ArcSegmentsPerRadian = 10.0;
// A path longer than this many vertices loses its first three: the start vertex and the moves to
// the first programmed point, which are drawn before the program's units are known.
constexpr int ShortPathVertices = 10;
constexpr int DroppedStartVertices = 3;
constexpr double TwoPi = 2.0 * M_PI;

// Values the program scaled beyond the float range are drawn at its edge.
float pathCoordinate(double value)
{
    return float(qBound(double(-FLT_MAX), value, double(FLT_MAX)));
}

QVector3D scenePoint(const QVector3D& target)
{
    return QVector3D(target.x(), target.z(), -target.y());
}

} // namespace

ToolPath::ToolPath(const QVector<GcodeWordParser>& records)
{
    // Most records add one vertex; arcs add more and let the array grow.
    vertices.reserve((records.size() + 1) * BytesPerVertex);
    const int first = findStart(records);
    appendVertex(position);
    for (int i = first; i < records.size(); ++i) {
        const GcodeWordParser& record = records.at(i);
        // The units hold for the whole line, also where a later G word hides them.
        if (record.unitWord() == 20) {
            unitFactor = MillimetresPerInch;
            qCDebug(lcView3d) << "pathgeometry set to inches";
        } else if (record.unitWord() == 21) {
            unitFactor = 1.0f;
            qCDebug(lcView3d) << "pathgeometry set to mm";
        }
        if (record.contains(QLatin1Char('G'))) {
            const Motion motion = record.motion();
            if (motion != GcodeWordParser::NoMotion)
                addMove(motion, record);
        } else if (record.hasAxis() && motionMode != GcodeWordParser::NoMotion) {
            addMove(motionMode, record);
        }
    }
    if (vertexCount() > ShortPathVertices)
        vertices.remove(0, DroppedStartVertices * BytesPerVertex);
    vertices.squeeze();
    findCorners();
}

int ToolPath::findStart(const QVector<GcodeWordParser>& records)
{
    for (const GcodeWordParser& record : records) {
        if (record.contains(QLatin1Char('X')) && record.contains(QLatin1Char('Y'))) {
            const float x = record.value(QLatin1Char('X'));
            const float y = record.value(QLatin1Char('Y'));
            position = QVector3D(x, 0.0f, -y);
            lastTarget = QVector3D(x, y, 0.0f);
            qCDebug(lcView3d) << "Gcode start pos" << position;
            return 0;
        }
    }
    // Without an X/Y pair the drawing begins at the first height.
    for (int i = 0; i < records.size(); ++i)
        if (records.at(i).contains(QLatin1Char('Z')))
            return i;
    return records.size();
}

void ToolPath::addMove(Motion motion, const GcodeWordParser& record)
{
    motionMode = motion;
    if (motion == GcodeWordParser::ArcClockwise || motion == GcodeWordParser::ArcCounterClockwise) {
        addArc(motion == GcodeWordParser::ArcClockwise, record);
        return;
    }
    const QVector3D target = readTarget(record);
    position = scenePoint(target);
    appendVertex(position);
    if (motion == GcodeWordParser::Feed)
        widenExtents(target);
}

QVector3D ToolPath::readTarget(const GcodeWordParser& record)
{
    const auto axis = [&](QChar letter, float last) {
        return record.contains(letter) ? pathCoordinate(double(record.value(letter)) * unitFactor) : last;
    };
    lastTarget = QVector3D(axis(QLatin1Char('X'), lastTarget.x()), axis(QLatin1Char('Y'), lastTarget.y()),
                           axis(QLatin1Char('Z'), lastTarget.z()));
    return lastTarget;
}

void ToolPath::addArc(bool clockwise, const GcodeWordParser& record)
{
    // In the G-code XY plane: from the start S to the end E around the centre (cx, cy).
    const double sx = position.x();
    const double sy = -double(position.z());
    const double height = position.y();
    const QVector3D end = readTarget(record);
    const double ex = end.x();
    const double ey = end.y();
    double cx = 0;
    double cy = 0;
    double radius = 0;
    if (record.contains(QLatin1Char('R'))) {
        qCDebug(lcView3d) << (clockwise ? "G2 R" : "G3 R");
        radius = std::fabs(double(record.value(QLatin1Char('R')))) * unitFactor;
        const double chord = std::hypot(ex - sx, ey - sy);
        cx = (sx + ex) / 2;
        cy = (sy + ey) / 2;
        // A radius shorter than half the chord has no centre: the arc becomes the half circle
        // over the chord. Otherwise the centre lies on the chord's bisector, right of the chord
        // for a clockwise arc, left for a counter-clockwise one, so the arc is at most a half
        // circle.
        if (chord == 0 || radius <= chord / 2) {
            radius = chord / 2;
        } else {
            const double h = std::sqrt(radius * radius - chord * chord / 4);
            const double ux = (ex - sx) / chord;
            const double uy = (ey - sy) / chord;
            const double side = clockwise ? 1.0 : -1.0;
            cx += side * h * uy;
            cy -= side * h * ux;
        }
    } else {
        const double i = double(record.value(QLatin1Char('I'))) * unitFactor;
        const double j = double(record.value(QLatin1Char('J'))) * unitFactor;
        const double k = double(record.value(QLatin1Char('K'))) * unitFactor;
        cx = sx + i;
        cy = sy + j;
        radius = std::sqrt(i * i + j * j + k * k);
    }
    const double startAngle = std::atan2(sy - cy, sx - cx);
    const double endAngle = std::atan2(ey - cy, ex - cx);
    double sweep = endAngle - startAngle;
    int segments = 0;
    // An arc that ends where it starts is a full circle.
    if (clockwise) {
        if (sweep > 0)
            sweep -= TwoPi;
        if (sweep == 0)
            sweep = -TwoPi;
        segments = int(std::ceil(ArcSegmentsPerRadian * -sweep)) + 1;
    } else {
        if (sweep < 0)
            sweep += TwoPi;
        if (sweep == 0)
            sweep = TwoPi;
        segments = int(std::floor(ArcSegmentsPerRadian * sweep)) + 1;
    }
    const double step = sweep / segments;
    for (int n = 0; n < segments; ++n) {
        const double angle = startAngle + n * step;
        appendVertex(QVector3D(pathCoordinate(cx + radius * std::cos(angle)), float(height),
                               pathCoordinate(-(cy + radius * std::sin(angle)))));
    }
    position = scenePoint(end);
    appendVertex(position);
    qCDebug(lcView3d) << (clockwise ? "G2" : "G3") << "start:" << std::fmod(startAngle + TwoPi, TwoPi)
                      << " winkel:" << sweep << QVector3D(float(sx - cx), float(sy - cy), 0)
                      << QVector3D(float(ex - cx), float(ey - cy), 0) << QVector3D(float(sx), float(sy), 0)
                      << end;
}

void ToolPath::appendVertex(const QVector3D& point)
{
    const float xyz[FloatsPerVertex] = {point.x(), point.y(), point.z()};
    vertices.append(reinterpret_cast<const char*>(xyz), BytesPerVertex);
}

void ToolPath::findCorners()
{
    const int count = vertexCount();
    if (count == 0)
        return;
    const auto* xyz = reinterpret_cast<const float*>(vertices.constData());
    float low[FloatsPerVertex] = {xyz[0], xyz[1], xyz[2]};
    float high[FloatsPerVertex] = {xyz[0], xyz[1], xyz[2]};
    for (int i = FloatsPerVertex; i < count * FloatsPerVertex; i += FloatsPerVertex) {
        for (int k = 0; k < FloatsPerVertex; ++k) {
            low[k] = std::min(low[k], xyz[i + k]);
            high[k] = std::max(high[k], xyz[i + k]);
        }
    }
    lowest = QVector3D(low[0], low[1], low[2]);
    highest = QVector3D(high[0], high[1], high[2]);
}

void ToolPath::widenExtents(const QVector3D& target)
{
    extents = QVector4D(qMin(extents.x(), target.x()), qMin(extents.y(), target.y()),
                        qMax(extents.z(), target.x()), qMax(extents.w(), target.y()));
}
