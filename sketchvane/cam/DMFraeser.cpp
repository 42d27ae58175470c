#include "sketchvane/cam/DMFraeser.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"

#include <QDomDocument>
#include <QDomElement>

int DMFraeser::cutterCounter = 0;

namespace {

// The type names in code order; what the project file stores and the tiles show.
const char* const CutterTypeNames[] = {"Fräser", "Gravierstichel", "Bohrer", "Sonstiges"};

// Reading tests the names by containment in this order, so that a text holding two names is
// read as the first of them here.
const DMFraeser::Type TypeReadingOrder[] = {DMFraeser::EndMill, DMFraeser::Drill, DMFraeser::VBit,
                                            DMFraeser::Other};

} // namespace

DMFraeser::DMFraeser(int id, int type, double angle, double diameter, double cut_width, double speed,
                     double feedrate, double depth, const QString& material, int tool_nr)
    : id(id), tool_nr(tool_nr), diameter(diameter), angle(angle), depth(depth), feedrate(feedrate),
      speed(speed), cut_width(cut_width), type(type), material(material)
{
}

void DMFraeser::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "Fraeser");
    element.attribute("id", id);
    element.attribute("nr", nr);
    element.attribute("tool_nr_", tool_nr);
    element.attribute("diameter", diameter);
    element.attribute("angle", angle);
    element.attribute("depth", depth);
    element.attribute("feedrate", feedrate);
    element.attribute("speed", speed);
    element.attribute("type", typeName(type));
    element.attribute("material", material);
    element.attribute("schnittbreite", cut_width);
}

bool DMFraeser::loadFromXML(QDomNode& node)
{
    const QDomElement element = node.toElement();
    // The layer-and-cutter dialog hands over the layer elements that follow the cutters too.
    if (element.isNull() || element.tagName() != QLatin1String("Fraeser"))
        return false;
    readAttributes(ElementIn(element));
    return true;
}

void DMFraeser::readAttributes(const ElementIn& element)
{
    const auto text = [&element](const char* attribute) { return element.text(attribute, QStringLiteral("0")); };
    // A cutter of a project file is not taken to be in this computer's library.
    id = -1;
    nr = element.integer("nr", 0);
    tool_nr = element.integer("tool_nr_", 0);
    diameter = element.number("diameter");
    angle = element.number("angle");
    depth = element.number("depth");
    feedrate = element.number("feedrate");
    speed = element.number("speed");
    cut_width = element.number("schnittbreite");
    const QString typeText = text("type");
    for (const Type candidate : TypeReadingOrder) {
        if (typeText.contains(QString::fromUtf8(CutterTypeNames[candidate]))) {
            type = candidate;
            break;
        }
    }
    material = text("material");
}

void DMFraeser::assignNr()
{
    if (nr == -1)
        nr = cutterCounter++;
}

int DMFraeser::getMaxCutterNr()
{
    return cutterCounter;
}

void DMFraeser::setMaxCutterNr(int value)
{
    cutterCounter = value;
}

QString DMFraeser::typeName(int type)
{
    if (type < EndMill || type > Other)
        return QString();
    return QString::fromUtf8(CutterTypeNames[type]);
}
