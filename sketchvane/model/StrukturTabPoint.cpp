#include "sketchvane/model/StrukturTabPoint.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/StringToDouble.h"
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
    tabHeight = numberFromFile(element.attribute(QStringLiteral("tab_heigth"), QStringLiteral("0")));
    QDomElement point = element.firstChildElement(QStringLiteral("StrukturPoint"));
    if (!point.isNull())
        StrukturPoint::loadFromXML(point);
    return true;
}

void StrukturTabPoint::readXml(XmlReader& reader)
{
    tabHeight = ElementIn(reader.attributes()).number("tab_heigth");
    bool pointRead = false;
    while (reader.nextChild()) {
        if (reader.name() == QLatin1String("StrukturPoint") && !pointRead) {
            pointRead = true;
            readAttributes(ElementIn(reader.attributes()));
        }
        reader.skip();
    }
}

void StrukturTabPoint::render(QPainter* painter)
{
    if (tabHeight == 0.0)
        StrukturPoint::render(painter);
}
