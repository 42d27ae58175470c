/*
 * Computes circular arcs from several kinds of input and draws them. Most setters reduce their
 * input to a centre, a start point and a signed span and pass it to set(), which derives the
 * remaining members; setFromPoints() fills the members itself to keep the given end points. The
 * same arc is held as points, as angles in degrees and as the painter's sixteenths, so these must
 * change together. The bounding rectangle is worked out from the points and the degrees, the
 * drawing from the square and the sixteenths.
 */
#include "sketchvane/model/RCircle.h"

#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/RLine.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <cfloat>
#include <climits>
#include <cmath>

RCircle::RCircle(QColor color)
{
    pen = RLine::strokePen(color);
}

RCircle::RCircle(QPointF center, QPointF start, double span, QColor color)
{
    pen = RLine::strokePen(color);
    set(center, start, span);
}

RCircle::RCircle() = default;

int RCircle::toSixteenths(double degrees)
{
    // For example 22.53 degrees give 360.48 and so 360, and -22.53 give -360.
    const double value = std::trunc(degrees * 16.0);
    // Written as a negated range test so that a NaN, which fails every comparison, also ends up as
    // 0.
    if (!(value >= double(INT_MIN) && value <= double(INT_MAX)))
        return 0;
    return int(value);
}

QRectF RCircle::circleSquare(QPointF center, double radius)
{
    return QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
}

QPointF RCircle::pointAt(double angle) const
{
    // The transform's rotation is exact at the quarter turns.
    return center_ + QTransform().rotate(-angle).map(QPointF(radius_, 0.0));
}

void RCircle::set(QPointF center, QPointF start, double span)
{
    const QLineF radiusLine(center, start);
    // QLineF::angle() gives 0 up to but not including 360. The end angle is not brought back into
    // that range: a start of 350 with a span of 20 ends at 370.
    const double startAngle = radiusLine.angle();
    center_ = center;
    start_ = start;
    radius_ = radiusLine.length();
    rect_ = circleSquare(center, radius_);
    startAngle16_ = toSixteenths(startAngle);
    spanAngle16_ = toSixteenths(span);
    // pointAt() reads center_ and radius_, so both must be set by now.
    end_ = pointAt(startAngle + span);
    startAngle_ = startAngle;
    endAngle_ = startAngle + span;
    spanAngle_ = span;
}

void RCircle::setFromAngles(QPointF center, double radius, double startAngle, double endAngle)
{
    // The rotation is negated because Qt turns clockwise on a screen whose y axis points down. As
    // set() measures the start angle afresh, angles from -90 to 0 are stored as 270 to 360.
    const QPointF start = center + QTransform().rotate(-startAngle).map(QPointF(radius, 0.0));
    set(center, start, endAngle - startAngle);
}

void RCircle::setClockwise(QPointF center, QPointF start, QPointF end)
{
    setTurning(center, start, end, true);
}

void RCircle::setCounterClockwise(QPointF center, QPointF start, QPointF end)
{
    setTurning(center, start, end, false);
}

void RCircle::setTurning(QPointF center, QPointF start, QPointF end, bool clockwise)
{
    // With a start at 350 and an end at 10 the difference is -340: clockwise keeps it,
    // counter-clockwise makes it 20.
    double span = QLineF(center, end).angle() - QLineF(center, start).angle();
    // A zero difference stays 0: the same direction is no turn, not a full one.
    if (clockwise && span > 0)
        span -= 360.0;
    if (!clockwise && span < 0)
        span += 360.0;
    set(center, start, span);
}

void RCircle::setFromPoints(QPointF start, QPointF end, QPointF through)
{
    // The centre is where the perpendicular bisectors of the chords from `through` to `start`
    // and to `end` meet. With `through` at the origin, the bisector of the chord to p is
    // p . X = |p|^2 / 2.
    const QPointF s = start - through;
    const QPointF e = end - through;
    // Zero when the three points lie on one line or two of them coincide; the bisectors then have
    // no single crossing. For start (5, 0), end (-5, 0) and through (0, -5) it is 50 and the
    // centre comes out at (0, 0).
    const double determinant = s.x() * e.y() - e.x() * s.y();
    QPointF center;
    double radius;
    if (determinant == 0.0) {
        center = (start + end) / 2.0;
        radius = DBL_MAX;
    } else {
        const double cs = (s.x() * s.x() + s.y() * s.y()) / 2.0;
        const double ce = (e.x() * e.x() + e.y() * e.y()) / 2.0;
        center = through
                 + QPointF((cs * e.y() - ce * s.y()) / determinant,
                           (s.x() * ce - e.x() * cs) / determinant);
        radius = QLineF(center, start).length();
    }
    const double startAngle = QLineF(center, start).angle();
    double endAngle = QLineF(center, end).angle();
    double throughAngle = QLineF(center, through).angle();
    // Lifts end and through by a turn where they lie below the start, so that the three compare in
    // counter-clockwise order: 300, 60 and 10 for start, end and through become 300, 420 and 370,
    // a span of 120.
    if (startAngle > endAngle)
        endAngle += 360.0;
    if (throughAngle < startAngle)
        throughAngle += 360.0;
    double span = endAngle - startAngle;
    if (startAngle < throughAngle && throughAngle < endAngle) {
        qCDebug(lcSketchvaneModel) << "RCircle::setFromPoints" << "mode 1";
    } else {
        // The through point lies on the other side: the arc runs clockwise.
        qCDebug(lcSketchvaneModel) << "RCircle::setFromPoints" << "mode 2";
        // With start 0, end 90 and through 180 the span of 90 becomes -270.
        span -= 360.0;
    }
    start_ = start;
    rect_ = circleSquare(center, radius);
    startAngle16_ = toSixteenths(startAngle);
    spanAngle_ = span;
    // Taken from the span rather than from the local endAngle, so that end minus start equals the
    // span for clockwise arcs too.
    endAngle_ = startAngle + span;
    startAngle_ = startAngle;
    end_ = end;
    spanAngle16_ = toSixteenths(span);
    center_ = center;
    radius_ = radius;
    qCDebug(lcSketchvaneModel) << "RCircle::setFromPoints" << startAngle << throughAngle << endAngle
                               << span;
}

QPointF RCircle::setFromStartEnd(QPointF start, QPointF end, double span)
{
    // Drops whole turns and keeps the sign: 450 becomes 90 and -450 becomes -90. Exactly 360
    // stays.
    if (std::fabs(span) > 360.0)
        span -= std::trunc(std::fabs(span) / 360.0) * 360.0 * (span > 0 ? 1.0 : -1.0);
    const QPointF chordVector = end - start;
    const double chord = std::hypot(chordVector.x(), chordVector.y());
    // A chord is 2 r sin(span / 2): a chord of 10 over 90 degrees gives a radius of about 7.07.
    const double radius = std::fabs(chord / (2.0 * std::sin(span * M_PI / 180.0 * 0.5)));
    // r - r is not a number for an infinite or undefined radius (a zero span), which fails the
    // test. A zero chord has no direction to put the centre on either.
    if (!(2.0 * radius >= chord && chord >= std::fabs(radius - radius)) || chord == 0.0)
        return QPointF(0.0, 0.0);
    const double halfChord = chord * chord / (2.0 * chord);
    const QPointF unit = chordVector / chord;
    // Rounding can take the difference a hair below zero for a half circle.
    const double height = std::sqrt(std::max(0.0, radius * radius - halfChord * halfChord));
    const QPointF middle = start + halfChord * unit;
    // Two circles of this radius pass through both points, with centres at equal distances on
    // either side of the chord. From (0, 0) to (10, 0) over 90 degrees they are (5, -5) and (5,
    // 5).
    const QPointF c1(middle.x() + height * unit.y(), middle.y() - height * unit.x());
    const QPointF c2(middle.x() - height * unit.y(), middle.y() + height * unit.x());
    // Tells on which side of the chord c2 lies; below 180 is counter-clockwise from it. In the
    // example c2 is at 315, so a span of 90 takes c1 and a span of -90 takes c2.
    const double side = QLineF(start, end).angleTo(QLineF(start, c2));
    QPointF center;
    if (span >= 0)
        center = side < 180.0 ? c2 : c1;
    else
        center = side < 180.0 ? c1 : c2;
    // More than half a turn goes round the centre on the far side of the chord.
    if (std::fabs(span) > 180.0)
        center = center == c2 ? c1 : c2;
    set(center, start, span);
    return center;
}

// The pen is left alone, so the arc keeps its own colour. A new geometric member must be added
// here as well.
void RCircle::copyGeometry(const RCircle& other)
{
    center_ = other.center_;
    start_ = other.start_;
    end_ = other.end_;
    radius_ = other.radius_;
    rect_ = other.rect_;
    startAngle_ = other.startAngle_;
    endAngle_ = other.endAngle_;
    spanAngle_ = other.spanAngle_;
    startAngle16_ = other.startAngle16_;
    spanAngle16_ = other.spanAngle16_;
}

QRectF RCircle::arcBoundingRect() const
{
    const double cx = center_.x();
    const double cy = center_.y();
    const double r = radius_;
    // Ordered by angle, 0, 90, 180 and 270, as the loop below relies on; 90 is the top, where y is
    // smallest.
    const QPointF extremes[4] = {QPointF(cx + r, cy), QPointF(cx, cy - r), QPointF(cx - r, cy),
                                 QPointF(cx, cy + r)};
    const double low = std::min(startAngle_, endAngle_);
    const double high = std::max(startAngle_, endAngle_);
    QPolygonF points;
    points << start_ << end_;
    for (int turn = -1; turn <= 1; ++turn)
        for (int quarter = 0; quarter < 4; ++quarter) {
            // The extra turns matter for arcs that cross angle 0: one from 350 to 370 passes 360,
            // so the rightmost point is included.
            const double key = quarter * 90.0 + turn * 360.0;
            if (low <= key && key <= high)
                points << extremes[quarter];
        }
    return points.boundingRect();
}

void RCircle::render(QPainter* painter)
{
    // Divides by the vertical scale so that the width stays three pixels at any zoom: at scale 2
    // the pen is 1.5 units wide.
    pen.setWidthF(3.0 / painter->transform().m22());
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawArc(rect_, startAngle16_, spanAngle16_);
}
