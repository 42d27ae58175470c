/*
 * Saves, loads and draws a point that has a tab height. Its own element wraps the plain point's
 * element, which the base class writes and reads; the DOM and reader paths both take the height
 * from the outer element and the rest from the first inner one.
 */
#include "sketchvane/model/StrukturTabPoint.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"

#include <QDomDocument>
#include <QDomElement>

StrukturTabPoint::StrukturTabPoint(double x, double y, double radius, QColor color)
    : StrukturPoint(x, y, radius, color)
{
}

StrukturTabPoint::StrukturTabPoint(uint32_t nr) : StrukturPoint(nr)
{
}

void StrukturTabPoint::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "StrukturTabPoint");
    element.attribute("tab_heigth", tabHeight);
    element.attribute("nr", nr);
    StrukturPoint::writeElement(element);
}

bool StrukturTabPoint::loadFromXML(QDomNode& node)
{
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    tabHeight = ElementIn(element).number("tab_heigth");
    QDomElement point = element.firstChildElement(QStringLiteral("StrukturPoint"));
    // Without the inner element the point keeps its present position and radius, and loading still
    // succeeds.
    if (!point.isNull())
        StrukturPoint::loadFromXML(point);
    return true;
}

void StrukturTabPoint::readXml(XmlReader& reader)
{
    // Read while the reader is still on the outer element; the loop below moves it to the
    // children.
    tabHeight = ElementIn(reader).number("tab_heigth");
    bool pointRead = false;
    while (reader.nextChild()) {
        if (reader.name() == QLatin1String("StrukturPoint") && !pointRead) {
            pointRead = true;
            readAttributes(ElementIn(reader));
        }
        reader.skip();
    }
}

void StrukturTabPoint::render(QPainter* painter)
{
    if (tabHeight == 0.0)
        StrukturPoint::render(painter);
}
