/*
 * Treats an arc as a centre, a radius and a signed span with stored end points, and answers picks,
 * splits and path requests with geometry on that circle. Picking and splitting share
 * closestPointOnArc; the path methods boil down to a start angle and a signed sweep that sampleArc
 * walks. Angles are QLineF's, in degrees and counter-clockwise on a screen whose y axis points
 * down, which is why the sine is negated. Both ways of loading go through readAttributes, which
 * also rebuilds the values derived from the saved ones.
 */
#include "sketchvane/model/StrukturCircle.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/model/DrawableXml.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/StrukturPoint.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLineF>
#include <cmath>

namespace {
// Marker radius of the point that splits an arc.
constexpr double arcSplitPointRadius = 5.0;
} // namespace

StrukturCircle::StrukturCircle(StrukturPoint* node1, StrukturPoint* node2, QColor color)
    : RCircle(color), StrukturConnection(node1, node2, SubtypeArc)
{
}

StrukturCircle::StrukturCircle(uint32_t nr) : StrukturConnection(nr, SubtypeArc)
{
}

QPointF StrukturCircle::closestPointOnArc(QPointF p) const
{
    const double low = std::min(startAngle_, endAngle_);
    const double high = std::max(startAngle_, endAngle_);
    // QLineF gives 0 up to but not including 360, while the arc's range may run past a full turn.
    // With a range of 350 to 380, a direction of 10 is raised by one turn to 370 and lies inside.
    double theta = QLineF(center_, p).angle();
    // Whole turns up until theta reaches the range, then down until it no longer exceeds it;
    // counted at once, so that absurd angles in a file cannot make this spin.
    if (theta < low)
        theta += 360.0 * std::ceil((low - theta) / 360.0);
    // With the range 350 to 380, a direction of 40 was raised to 400, which is too far, and comes
    // back to 40.
    if (theta > high)
        theta -= 360.0 * std::ceil((theta - high) / 360.0);
    // A direction outside the range always ends up below low after the two steps above, so it
    // snaps to the smaller angle: the 40 of a range from 350 to 380 becomes 350.
    if (theta < low)
        theta = low;
    if (theta > high)
        theta = high;
    const double radians = theta * M_PI / 180.0;
    return center_ + radius_ * QPointF(std::cos(radians), -std::sin(radians));
}

QVector<QPointF> StrukturCircle::sampleArc(double angle, double span) const
{
    const double circumference = 2.0 * M_PI * radius_;
    // A radius of 50 has a circumference of about 314, so the step is capped at 1 and turns about
    // 1.15 degrees. A radius of 10 has about 62.8, so the step is 0.628 and turns 3.6 degrees.
    const double step = std::max(std::min(circumference / 100.0, 1.0), 0.0001);
    const double angleStep = step * 360.0 / circumference;
    // A radius of 0 makes the angle step infinite and an infinite radius makes it 0, which would
    // keep the loop from ever reaching the sweep. Such circles stop after one point.
    const bool walkable = std::isfinite(angleStep) && angleStep > 0.0;
    const double sweep = std::fabs(span);
    const double direction = span > 0 ? 1.0 : -1.0;
    QVector<QPointF> points;
    for (double turned = 0.0; sweep > turned; turned += angleStep) {
        const double radians = (angle + direction * turned) * M_PI / 180.0;
        points.append(center_ + radius_ * QPointF(std::cos(radians), -std::sin(radians)));
        if (!walkable)
            break;
    }
    return points;
}

double StrukturCircle::getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest)
{
    const QPointF closest = closestPointOnArc(p);
    // An arc that its graph does not hold returns -1 and leaves nearest and snapPoint as they
    // were.
    std::shared_ptr<DistanceObject> handle = pickHandle();
    if (!handle)
        return -1.0;
    nearest = std::move(handle);
    snapPoint = closest;
    return QLineF(closest, p).length();
}

bool StrukturCircle::inRect(const QRectF& rect)
{
    return rect.contains(start_) || rect.contains(end_);
}

// Neither this arc nor the graph is changed; the caller gets the three new elements to put in
// place. The new arcs refer to the new point by bare pointer, so the point must be kept alive
// along with them.
bool StrukturCircle::splitAt(QPointF at, std::shared_ptr<Node>& newNode,
                             std::shared_ptr<Connection>& first,
                             std::shared_ptr<Connection>& second)
{
    if (!node1 || !node2)
        return false;
    const QPointF onArc = closestPointOnArc(at);
    StrukturPoint* start = StrukturPoint::of(node1);
    StrukturPoint* end = StrukturPoint::of(node2);
    auto point = std::make_shared<StrukturPoint>(onArc.x(), onArc.y(), arcSplitPointRadius, Qt::black);
    auto head = std::make_shared<StrukturCircle>(start, point.get(), Qt::black);
    auto tail = std::make_shared<StrukturCircle>(point.get(), end, Qt::black);
    if (spanAngle_ >= 0) {
        head->setCounterClockwise(center_, start->position(), onArc);
        tail->setCounterClockwise(center_, onArc, end->position());
    } else {
        head->setClockwise(center_, start->position(), onArc);
        tail->setClockwise(center_, onArc, end->position());
    }
    newNode = std::move(point);
    first = std::move(head);
    second = std::move(tail);
    return true;
}

QVector<QPointF> StrukturCircle::asPartPointPath(QPointF from, QPointF to)
{
    // Both angles are measured from the start point, which keeps the walk inside the arc in
    // either direction.
    const QLineF startLine(center_, start_);
    double fromAngle = startLine.angleTo(QLineF(center_, from));
    double toAngle = startLine.angleTo(QLineF(center_, to));
    // On a clockwise arc a point 60 degrees along reads as 300 from the start and becomes -60, one
    // 90 degrees along becomes -90, and the difference of -30 walks with the arc. An angle of 0 is
    // left alone, or the start point would move a whole turn away.
    if (spanAngle_ < 0) {
        if (fromAngle > 0)
            fromAngle -= 360.0;
        if (toAngle > 0)
            toAngle -= 360.0;
    }
    return sampleArc(QLineF(center_, from).angle(), toAngle - fromAngle);
}

QVector<QPointF> StrukturCircle::asSplitPointPath(QPointF at, Node* node, bool towards)
{
    qCDebug(lcSketchvaneModel) << "StrukturCircle::asSplitPointPath" << "node " << node;
    qCDebug(lcSketchvaneModel) << "StrukturCircle::asSplitPointPath" << "angle calc";
    // From the start point the walk follows the arc's own direction, from the end point it goes
    // against it, so it always stays on the arc.
    const bool atStart = node == node1;
    const bool counterClockwiseArc = spanAngle_ >= 0;
    const QPointF nodeEnd = atStart ? start_ : end_;
    const QPointF from = towards ? nodeEnd : at;
    const QPointF to = towards ? at : nodeEnd;
    // From the start to `at` and from `at` to the end both run with the arc, so equal flags keep
    // its direction. The other two combinations run against it.
    const bool clockwise = (atStart == towards) ? !counterClockwiseArc : counterClockwiseArc;
    const QLineF fromLine(center_, from);
    double sweep = fromLine.angleTo(QLineF(center_, to));
    // angleTo measures counter-clockwise, so a clockwise walk takes the rest of the turn: 270
    // becomes -90. A sweep of 0 stays 0, giving no points where `at` lies on the node's end, not a
    // full circle.
    if (clockwise && sweep > 0)
        sweep -= 360.0;
    return sampleArc(fromLine.angle(), sweep);
}

// The whole arc is a split path whose split point is the opposite end.
QVector<QPointF> StrukturCircle::asPointPath(Node* node)
{
    if (node && node == node1)
        return asSplitPointPath(end_, node1, true);
    if (node && node == node2)
        return asSplitPointPath(start_, node2, true);
    return {};
}

Extent StrukturCircle::extent() const
{
    const QRectF square = circleSquare(center_, radius_);
    Extent box(square.topLeft(), square.bottomRight());
    box.add(Extent(rect_.topLeft(), rect_.bottomRight()));
    box.add(start_);
    box.add(end_);
    return box.grown(std::fabs(radius_) / 1000.0);
}

void StrukturCircle::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "StrukturCircle");
    element.attribute("nr", nr);
    element.attribute("radius", radius_);
    element.attribute("s_a", startAngle_);
    element.attribute("e_a", endAngle_);
    element.attribute("sp_a", spanAngle_);
    element.attribute("cx", center_.x());
    element.attribute("cy", center_.y());
    element.attribute("sx", start_.x());
    // The odd name belongs to the file format: readAttributes asks for the same "xy", and a change
    // on one side would lose the start point's y.
    element.attribute("xy", start_.y());
    element.attribute("ex", end_.x());
    element.attribute("ey", end_.y());
    writeEndNodes(element);
    writeDrawableAttributes(element, *this);
}

bool StrukturCircle::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneModel) << "StrukturCircle::loadFromXML" << "load StrukturCirlce from xml";
    const QDomElement element = node.toElement();
    // The graph has to be set before loading, because the end nodes are looked up in it by number.
    if (element.isNull() || !graph)
        return false;
    const ElementIn in(element);
    readAttributes(in);
    return readEndNodes(in);
}

void StrukturCircle::readAttributes(const ElementIn& element)
{
    center_ = QPointF(element.number("cx"), element.number("cy"));
    start_ = QPointF(element.number("sx"), element.number("xy"));
    end_ = QPointF(element.number("ex"), element.number("ey"));
    readDrawableAttributes(element, *this);
    radius_ = element.number("radius");
    startAngle_ = element.number("s_a");
    endAngle_ = element.number("e_a");
    spanAngle_ = element.number("sp_a");
    // From here on the values are derived, not saved, so they must follow the reading of the
    // centre, radius and angles.
    rect_ = circleSquare(center_, radius_);
    startAngle16_ = toSixteenths(startAngle_);
    spanAngle16_ = toSixteenths(endAngle_ - startAngle_);
}
