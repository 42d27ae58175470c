#pragma once

#include "sketchvane/base/RenderObject.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

// A circular arc, and the arc geometry of the whole program.
//
// Angles are degrees measured as QLineF::angle() measures them: from the positive x axis,
// counter-clockwise as seen on the screen, whose y axis points down; so an angle a names the
// direction (cos a, -sin a) and 90 points up the screen. A positive span runs counter-clockwise,
// a negative one clockwise; end angle = start angle + span. The painter takes 1/16 degrees,
// truncated toward zero.
class RCircle : public virtual RenderObject
{
public:
    // All geometry 0; the pen as RLine's coloured constructor makes it.
    explicit RCircle(QColor color);
    // The same pen, then set(center, start, span).
    RCircle(QPointF center, QPointF start, double span, QColor color);
    // All geometry 0, default pen.
    RCircle();

    // The arc around `center` from `start` over the signed `span`; the radius is the distance
    // from the centre to the start.
    void set(QPointF center, QPointF start, double span);
    // The arc of `radius` around `center` from `startAngle` to `endAngle`.
    void setFromAngles(QPointF center, double radius, double startAngle, double endAngle);
    // The arc around `center` from `start` to the direction of `end`, clockwise (span in
    // (-360, 0]) or counter-clockwise (span in [0, 360)). The end point is computed on the
    // circle, not taken from `end`.
    void setClockwise(QPointF center, QPointF start, QPointF end);
    void setCounterClockwise(QPointF center, QPointF start, QPointF end);
    // The arc from `start` to `end` through `through`. Three points on one line give a
    // degenerate arc: centre midway between start and end, radius DBL_MAX.
    void setFromPoints(QPointF start, QPointF end, QPointF through);
    // The arc from `start` to `end` over the signed `span` (whole turns removed); returns the
    // centre chosen, or (0, 0) with the arc unchanged when no circle fits.
    QPointF setFromStartEnd(QPointF start, QPointF end, double span);
    // Copies every geometric member of `other`.
    void copyGeometry(const RCircle& other);
    // The bounding rectangle of the arc itself: its end points and every extreme point of the
    // circle (0, 90, 180, 270 degrees, also one turn up or down) that the arc passes.
    QRectF arcBoundingRect() const;

    QPointF center() const { return center_; }
    QPointF startPoint() const { return start_; }
    QPointF endPoint() const { return end_; }
    double radius() const { return radius_; }
    // The full circle's square.
    QRectF rect() const { return rect_; }
    double getStartAngle() const { return startAngle_; }
    double getEndAngle() const { return endAngle_; }
    // End angle minus start angle.
    double getSpanAngle() const { return endAngle_ - startAngle_; }
    // The span as stored (a loaded arc keeps the saved span even where it differs from the
    // difference of the two angles).
    double span() const { return spanAngle_; }
    int startAngle16() const { return startAngle16_; }
    int spanAngle16() const { return spanAngle16_; }

    // The arc three pixels wide, not filled.
    void render(QPainter* painter) override;

protected:
    // The painter's 1/16 degrees, truncated toward zero; 0 for what no int holds (not a
    // number, out of range), so that a hostile file cannot make the conversion undefined.
    static int toSixteenths(double degrees);
    // The full circle's square around `center`.
    static QRectF circleSquare(QPointF center, double radius);
    // The point of the circle in the direction `angle`.
    QPointF pointAt(double angle) const;

    QPointF center_;
    QPointF start_;
    QPointF end_;
    double radius_ = 0.0;
    QRectF rect_;
    double startAngle_ = 0.0;
    double endAngle_ = 0.0;
    double spanAngle_ = 0.0;
    int startAngle16_ = 0;
    int spanAngle16_ = 0;

private:
    void setTurning(QPointF center, QPointF start, QPointF end, bool clockwise);
};
