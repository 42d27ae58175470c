#include "sketchvane/base/GcodePolygon.h"

#include "sketchvane/base/BaseLog.h"
#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"

#include <QDomDocument>
#include <QDomElement>
#include <vector>

namespace {

// Points of room kept for reading the next polygon (a megabyte).
const size_t KeptReadingRoom = 65536;

} // namespace

bool GcodePolygon::isClockwise()
{
    if (size() < 3)
        return clockwise;
    double sum = 0.0;
    for (int i = 0; i + 1 < size(); ++i) {
        const QPointF& a = at(i);
        const QPointF& b = at(i + 1);
        sum += (b.x() - a.x()) * (a.y() + b.y());
    }
    clockwise = sum < 0.0;
    return clockwise;
}

void GcodePolygon::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "GcodePolygon");
    element.attribute("clockwise", int(clockwise));
    for (const QPointF& point : qAsConst(*this)) {
        ElementOut pointElement(element, "Point");
        pointElement.attribute("x", point.x());
        pointElement.attribute("y", point.y());
    }
}

bool GcodePolygon::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneBase) << "GcodePolygon::loadFromXML" << "load GcodePolygon from xml";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    clockwise = ElementIn(element).flag("clockwise", false);
    QDomElement point = element.firstChildElement(QStringLiteral("Point"));
    if (point.isNull())
        return false;
    // Every element from the first "Point" on counts as a point, whatever its tag.
    for (; !point.isNull(); point = point.nextSiblingElement()) {
        qCDebug(lcSketchvaneBase) << "GcodePolygon::loadPointFromXML" << "load Point from xml";
        const ElementIn in(point);
        append(QPointF(in.number("x"), in.number("y")));
    }
    return true;
}

bool GcodePolygon::readXml(XmlReader& reader)
{
    qCDebug(lcSketchvaneBase) << "GcodePolygon::loadFromXML" << "load GcodePolygon from xml";
    clockwise = ElementIn(reader).flag("clockwise", false);
    // Every element from the first "Point" on counts as a point, whatever its tag. They are read
    // into a list that keeps its room from polygon to polygon, so that the polygon is made once,
    // at its size.
    thread_local std::vector<QPointF> read;
    read.clear();
    bool points = false;
    while (reader.nextChild()) {
        points = points || reader.name() == QLatin1String("Point");
        if (points) {
            const ElementIn point(reader);
            read.emplace_back(point.number("x"), point.number("y"));
        }
        reader.skip();
    }
    reserve(size() + int(read.size()));
    for (const QPointF& point : read)
        append(point);
    if (read.capacity() > KeptReadingRoom)
        read = std::vector<QPointF>();
    return points;
}
