/*
 * Measures, saves and loads a point node. The position is the master value and the snap point a
 * copy of it, so code that sets the coordinates must set the snap point as well. Loading goes from
 * the DOM element through the attribute reader, which can also be called directly.
 */
#include "sketchvane/model/StrukturPoint.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/model/DrawableXml.h"
#include "sketchvane/model/ModelLog.h"

#include <QDomDocument>
#include <QDomElement>
#include <cfloat>
#include <cmath>

namespace {
// The element's default marker radius, also taken by a point whose element is never read.
constexpr double defaultPointRadius = 5.0;
} // namespace

StrukturPoint::StrukturPoint(double x, double y, double radius, QColor color)
    : RPoint(x, y, radius, color), StrukturNode(SubtypePoint)
{
    snapPoint = QPointF(x, y);
}

StrukturPoint::StrukturPoint(uint32_t nr) : StrukturNode(nr, SubtypePoint)
{
    size_ = defaultPointRadius;
}

double StrukturPoint::getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest)
{
    // Taken before anything is written: a point that its graph does not hold answers -1 and leaves
    // the caller's nearest object as it was.
    std::shared_ptr<DistanceObject> handle = pickHandle();
    if (!handle)
        return -1.0;
    nearest = std::move(handle);
    const double dx = p.x() - x_;
    const double dy = p.y() - y_;
    // For a point at (10, 10) and p at (13, 14) this is 9 + 16 = 25, giving the distance 5.
    const double squares = dx * dx + dy * dy;
    // The square root is taken in single precision; beyond its range the distance is infinite.
    const float single = squares > double(FLT_MAX) ? HUGE_VALF : float(squares);
    return double(std::sqrt(single));
}

bool StrukturPoint::inRect(const QRectF& rect)
{
    return rect.contains(position());
}

void StrukturPoint::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "StrukturPoint");
    element.attribute("nr", nr);
    element.attribute("x", x_);
    element.attribute("y", y_);
    writeDrawableAttributes(element, *this);
    element.attribute("radius", size_);
    for (const auto& entry : connections) {
        ElementOut connection(element, "Connection");
        connection.attribute("nr", entry.first);
    }
}

bool StrukturPoint::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneModel) << "StrukturPoint::loadFromXML" << "load StrukturPoint from xml";
    const QDomElement element = node.toElement();
    // A DOM node that is not an element converts to a null element, so text or comment nodes end
    // here too.
    if (element.isNull())
        return false;
    readAttributes(ElementIn(element));
    return true;
}

void StrukturPoint::readAttributes(const ElementIn& element)
{
    x_ = element.number("x");
    y_ = element.number("y");
    readDrawableAttributes(element, *this);
    // The fallback text must stay equal to defaultPointRadius, so that a missing attribute and an
    // unread element give the same radius.
    size_ = element.number("radius", "5");
    snapPoint = position();
}
