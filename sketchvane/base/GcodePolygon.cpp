#include "sketchvane/base/GcodePolygon.h"

#include "sketchvane/base/BaseLog.h"
#include "sketchvane/base/StringToDouble.h"

#include <QDomDocument>
#include <QDomElement>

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

void GcodePolygon::getXML(QDomNode& parent, QDomDocument& document)
{
    QDomElement element = document.createElement(QStringLiteral("GcodePolygon"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("clockwise"), int(clockwise));
    for (const QPointF& point : qAsConst(*this)) {
        QDomElement pointElement = document.createElement(QStringLiteral("Point"));
        element.appendChild(pointElement);
        pointElement.setAttribute(QStringLiteral("x"), point.x());
        pointElement.setAttribute(QStringLiteral("y"), point.y());
    }
}

bool GcodePolygon::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneBase) << "GcodePolygon::loadFromXML" << "load GcodePolygon from xml";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    clockwise = element.attribute(QStringLiteral("clockwise"), QStringLiteral("0")).toInt() != 0;
    QDomElement point = element.firstChildElement(QStringLiteral("Point"));
    if (point.isNull())
        return false;
    // Every element from the first "Point" on counts as a point, whatever its tag.
    for (; !point.isNull(); point = point.nextSiblingElement()) {
        qCDebug(lcSketchvaneBase) << "GcodePolygon::loadPointFromXML" << "load Point from xml";
        append(QPointF(numberFromFile(point.attribute(QStringLiteral("x"), QStringLiteral("0"))),
                       numberFromFile(point.attribute(QStringLiteral("y"), QStringLiteral("0")))));
    }
    return true;
}
