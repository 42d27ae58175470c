/*
 * Splits, saves, loads and draws a line that has a tab height. The saved form nests the plain
 * line's element inside an outer one, so the base class handles the geometry and this class only
 * its height. Loading works either from a DOM element or from a forward-moving reader; the reader
 * path hands the end node numbers back to the caller.
 */
#include "sketchvane/model/StrukturTabLine.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
// Marker radius of the points that split a tab line.
constexpr double tabPointRadius = 3.0;
} // namespace

StrukturTabLine::StrukturTabLine(StrukturPoint* node1, StrukturPoint* node2, QColor color)
    : StrukturLine(node1, node2, color)
{
}

StrukturTabLine::StrukturTabLine(uint32_t nr) : StrukturLine(nr)
{
}

bool StrukturTabLine::splitAt(QPointF at, std::shared_ptr<Node>& newNode,
                              std::shared_ptr<Connection>& first,
                              std::shared_ptr<Connection>& second)
{
    // Checked before the first node's pen is read; on false the three output pointers are
    // untouched.
    if (!node1 || !node2)
        return false;
    StrukturPoint* start = StrukturPoint::of(node1);
    const QColor color = start->pen.color();
    auto point = std::make_shared<StrukturTabPoint>(at.x(), at.y(), tabPointRadius, color);
    first = std::make_shared<StrukturTabLine>(start, point.get(), color);
    second = std::make_shared<StrukturTabLine>(point.get(), StrukturPoint::of(node2), color);
    // Moved only now, because both lines above still needed the raw pointer; the caller's newNode
    // then holds the point they end on.
    newNode = std::move(point);
    return true;
}

void StrukturTabLine::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "StrukturTabLine");
    element.attribute("tab_heigth", tabHeight);
    element.attribute("nr", nr);
    StrukturLine::writeElement(element);
}

bool StrukturTabLine::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneModel) << "StrukturTabLine::loadFromXML";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    tabHeight = ElementIn(element).number("tab_heigth");
    QDomElement line = element.firstChildElement(QStringLiteral("StrukturLine"));
    if (!line.isNull())
        StrukturLine::loadFromXML(line);
    return true;
}

bool StrukturTabLine::readXml(XmlReader& reader, uint32_t& node1Nr, uint32_t& node2Nr)
{
    // Must come before the loop, since nextChild moves the reader on to a child and the outer
    // attributes are then out of reach.
    tabHeight = ElementIn(reader).number("tab_heigth");
    bool lineRead = false;
    while (reader.nextChild()) {
        // Only the first matching child counts; later ones are skipped unread. Without a match
        // both node numbers keep the caller's values.
        if (reader.name() == QLatin1String("StrukturLine") && !lineRead) {
            lineRead = true;
            const ElementIn line(reader);
            readAttributes(line);
            node1Nr = line.unsignedNumber("node1_nr");
            node2Nr = line.unsignedNumber("node2_nr");
        }
        // Runs for the child just read as well, so that the next nextChild call starts behind it.
        reader.skip();
    }
    return lineRead;
}

void StrukturTabLine::render(QPainter* painter)
{
    if (tabHeight == 0.0)
        StrukturLine::render(painter);
}
