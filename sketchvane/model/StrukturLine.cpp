/*
 * Implements a straight connection between two point nodes: picking it, splitting it, giving its
 * points for a path, and saving and loading it. The line keeps its own copy of both end
 * coordinates beside the node links. Geometry and path points come from that copy, while the nodes
 * settle which end is meant, matched by number. Loading fills the coordinates first and links the
 * nodes afterwards.
 */
#include "sketchvane/model/StrukturLine.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/model/DrawableXml.h"
#include "sketchvane/model/Graph.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/StrukturPoint.h"

#include <QDomDocument>
#include <QDomElement>

// Both nodes must be non-null, as their coordinates are read at once.
StrukturLine::StrukturLine(StrukturPoint* node1, StrukturPoint* node2, QColor color)
    : RLine(node1->x(), node1->y(), node2->x(), node2->y(), color),
      StrukturConnection(node1, node2, SubtypeLine)
{
}

StrukturLine::StrukturLine(uint32_t nr) : StrukturConnection(nr, SubtypeLine)
{
}

// Drops a perpendicular from p onto the line and returns its length, or -1 when there is no hit;
// nearest is replaced only on a hit.
double StrukturLine::getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest)
{
    const QLineF segment = line();
    const QLineF normal = segment.normalVector();
    const QLineF perpendicular(p, p + (normal.p2() - normal.p1()));
    QPointF foot;
    // Both lines count as endless here, so the foot can lie beyond the ends. A line of zero length
    // has no intersection and leaves here, before the division by its length.
    if (segment.intersects(perpendicular, &foot) == QLineF::NoIntersection) {
        qCDebug(lcSketchvaneModel) << "StrukturLine::getDistance" << "no line intersection";
        return -1.0;
    }
    // Set before the inside test, so it changes even when -1 is returned afterwards.
    snapPoint = foot;
    // The foot lies inside when its offset from the first end, measured along the line, is
    // between 0 and the length, both excluded. Along an axis-parallel line one of the two
    // quotients is 0/0, which fails every comparison; the other axis decides then.
    const QPointF unit = (segment.p2() - segment.p1()) / segment.length();
    const double alongX = (foot.x() - x1_) / unit.x();
    const double alongY = (foot.y() - y1_) / unit.y();
    // For a line from (0,0) to (10,0) and p = (4,3), the foot is (4,0): alongX is 4, below 10, and
    // the result is 3. With p = (0,3) alongX is 0, so the end itself gives -1.
    const bool inside = (0 < alongX && alongX < (x2_ - x1_) / unit.x())
                        || (0 < alongY && alongY < (y2_ - y1_) / unit.y());
    if (!inside)
        return -1.0;
    std::shared_ptr<DistanceObject> handle = pickHandle();
    if (!handle)
        return -1.0;
    nearest = std::move(handle);
    return QLineF(foot, p).length();
}

// One end inside is enough; a line that only crosses the rectangle does not count.
bool StrukturLine::inRect(const QRectF& rect)
{
    return rect.contains(QPointF(x1_, y1_)) || rect.contains(QPointF(x2_, y2_));
}

bool StrukturLine::splitAt(QPointF at, std::shared_ptr<Node>& newNode,
                           std::shared_ptr<Connection>& first, std::shared_ptr<Connection>& second)
{
    if (!node1 || !node2)
        return false;
    auto point = std::make_shared<StrukturPoint>(at.x(), at.y(), 5, Qt::black);
    // The halves get the new point as a raw pointer; newNode hands its ownership to the caller.
    // Both keep the direction from node1 to node2.
    first = std::make_shared<StrukturLine>(StrukturPoint::of(node1), point.get(), Qt::black);
    second = std::make_shared<StrukturLine>(point.get(), StrukturPoint::of(node2), Qt::black);
    newNode = std::move(point);
    return true;
}

QVector<QPointF> StrukturLine::asPartPointPath(QPointF from, QPointF)
{
    return {from};
}

QVector<QPointF> StrukturLine::asSplitPointPath(QPointF at, Node* node, bool towards)
{
    qCDebug(lcSketchvaneModel) << "StrukturLine::asSplitPointPath";
    if (!towards)
        return {at};
    if (node1 && node && node->nr == node1->nr)
        return {QPointF(x1_, y1_)};
    // Any other node, null included, gives the second end.
    return {QPointF(x2_, y2_)};
}

QVector<QPointF> StrukturLine::asPointPath(Node* node)
{
    qCDebug(lcSketchvaneModel) << "StrukturLine::asPointPath";
    if (node && node1 && node->nr == node1->nr)
        return {QPointF(x1_, y1_)};
    if (node && node2 && node->nr == node2->nr)
        return {QPointF(x2_, y2_)};
    return {};
}

Extent StrukturLine::extent() const
{
    return Extent(QPointF(x1_, y1_), QPointF(x2_, y2_));
}

void StrukturLine::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "StrukturLine");
    element.attribute("nr", nr);
    element.attribute("x1", x1_);
    element.attribute("y1", y1_);
    element.attribute("x2", x2_);
    element.attribute("y2", y2_);
    writeEndNodes(element);
    writeDrawableAttributes(element, *this);
}

// The graph must be set beforehand. The attributes are already overwritten when missing end nodes
// make this return false.
bool StrukturLine::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneModel) << "StrukturLine::loadFromXML" << "load StrukturLine from xml";
    const QDomElement element = node.toElement();
    if (element.isNull() || !graph)
        return false;
    const ElementIn in(element);
    readAttributes(in);
    return readEndNodes(in);
}

void StrukturLine::readAttributes(const ElementIn& element)
{
    x1_ = element.number("x1");
    y1_ = element.number("y1");
    x2_ = element.number("x2");
    y2_ = element.number("y2");
    readDrawableAttributes(element, *this);
}
