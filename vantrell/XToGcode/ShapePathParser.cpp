#include "vantrell/XToGcode/ShapePathParser.h"

#include "vantrell/XToGcode/XToGcodeLog.h"

#include <algorithm>
#include <cmath>

namespace {

const double kShapeTwoPi = 6.283185307179586;
// An arc of 160 m radius would need more; no drawing for this machine has one.
const float kShapeMaxArcSegments = 1e6f;

} // namespace

void ShapePathParser::parse(const QVector<GcodeWordParser>& lines)
{
    for (const GcodeWordParser& line : lines)
        parseLine(line);
}

void ShapePathParser::parseLine(const GcodeWordParser& line)
{
    if (line.contains(QLatin1Char('G'))) {
        qCDebug(lcXToGcode) << line.getWords();
        const GcodeWordParser::Motion selected = line.motion();
        // Other G codes (G17, G90, ...) leave the motion as it was.
        if (selected == GcodeWordParser::NoMotion)
            return;
        motion = selected;
        move(motion, line);
        return;
    }
    if (line.contains(QLatin1Char('F')) || line.contains(QLatin1Char('M')))
        return;
    if (line.contains(QLatin1Char('X')) || line.contains(QLatin1Char('Y')) || line.contains(QLatin1Char('Z')))
        move(motion, line);
}

void ShapePathParser::move(GcodeWordParser::Motion mode, const GcodeWordParser& line)
{
    if (mode == GcodeWordParser::NoMotion)
        return;
    // A missing axis keeps its value.
    const float targetX = line.contains(QLatin1Char('X')) ? line.value(QLatin1Char('X')) : x;
    const float targetY = line.contains(QLatin1Char('Y')) ? line.value(QLatin1Char('Y')) : y;
    const float targetZ = line.contains(QLatin1Char('Z')) ? line.value(QLatin1Char('Z')) : z;
    switch (mode) {
    case GcodeWordParser::Feed:
        points.append({targetX, targetY});
        break;
    case GcodeWordParser::ArcClockwise:
    case GcodeWordParser::ArcCounterClockwise:
        addArc(line, targetX, targetY, mode == GcodeWordParser::ArcClockwise);
        break;
    default:
        break;
    }
    x = targetX;
    y = targetY;
    z = targetZ;
}

void ShapePathParser::addArc(const GcodeWordParser& line, float targetX, float targetY, bool clockwise)
{
    float centreX;
    float centreY;
    float radius;
    if (!line.contains(QLatin1Char('R'))) {
        // I, J and K: the centre relative to the start point.
        const float i = line.value(QLatin1Char('I'));
        const float j = line.value(QLatin1Char('J'));
        const float k = line.value(QLatin1Char('K'));
        centreX = x + i;
        centreY = y + j;
        radius = std::sqrt(i * i + j * j + k * k);
    } else {
        // R: the centre on the chord's perpendicular bisector, right of the chord for G2 and
        // left for G3, so the arc turns through at most half a circle.
        radius = std::fabs(line.value(QLatin1Char('R')));
        const float dx = targetX - x;
        const float dy = targetY - y;
        const float chord = std::sqrt(dx * dx + dy * dy);
        if (chord == 0) {
            // No chord, no centre: a full circle cannot be given by its radius.
            points.append({targetX, targetY});
            return;
        }
        // A radius shorter than half the chord has no centre: the half circle over the chord
        // comes closest.
        radius = std::max(radius, chord / 2);
        const float distance = std::sqrt(std::max(0.0f, radius * radius - (chord / 2) * (chord / 2)));
        const float side = clockwise ? 1.0f : -1.0f;
        centreX = (x + targetX) / 2 + side * distance * dy / chord;
        centreY = (y + targetY) / 2 - side * distance * dx / chord;
    }

    const float startAngle = std::atan2(y - centreY, x - centreX);
    const float endAngle = std::atan2(targetY - centreY, targetX - centreX);
    float sweep = endAngle - startAngle;
    if (clockwise && sweep > 0)
        sweep -= float(kShapeTwoPi);
    if (!clockwise && sweep < 0)
        sweep += float(kShapeTwoPi);
    // An end point equal to the start point closes a full circle.
    if (sweep == 0)
        sweep = clockwise ? -float(kShapeTwoPi) : float(kShapeTwoPi);

    // About ten segments per radian, more for large radii; none below 0.1 rad. The points lie
    // at whole steps from the start, up to the last one that does not pass the end: as many
    // as whole segments fit. Each angle is a multiple of the step, so rounding does not pile
    // up over the arc.
    const float segments = std::trunc(10 * std::fabs(sweep)) * (radius / 10 + 1);
    if (segments >= 1) {
        const float step = sweep / segments;
        const int count = int(std::min(std::floor(segments), kShapeMaxArcSegments));
        for (int k = 0; k < count; ++k) {
            const float h = float(k) * step;
            points.append({centreX + radius * std::cos(startAngle + h), centreY + radius * std::sin(startAngle + h)});
        }
    }
    points.append({targetX, targetY});
}
