#include "sketchvane/base/ElementIn.h"

#include "sketchvane/base/StringToDouble.h"

#include <charconv>
#include <cmath>

ElementIn::ElementIn(const QDomElement& element) : element(element)
{
}

ElementIn::ElementIn(const XmlAttributes& attributes) : attributes(attributes), fromStream(true)
{
}

const XmlAttribute* ElementIn::find(const char* name) const
{
    const QLatin1String wanted(name);
    for (const XmlAttribute& attribute : attributes)
        if (attribute.name == wanted)
            return &attribute;
    return nullptr;
}

QString ElementIn::text(const char* name, const QString& fallback) const
{
    if (!fromStream)
        return element.attribute(QLatin1String(name), fallback);
    const XmlAttribute* attribute = find(name);
    return attribute ? XmlReader::valueOf(*attribute) : fallback;
}

double ElementIn::number(const char* name, const char* fallback) const
{
    // The numbers this program writes are read straight from the text; any other form (blanks
    // around it, a sign "+", a value out of range) the way a text is read.
    const XmlAttribute* attribute = fromStream ? find(name) : nullptr;
    double value = 0.0;
    if (attribute && attribute->plain) {
        const char* last = attribute->value + attribute->length;
        const std::from_chars_result read = std::from_chars(attribute->value, last, value);
        if (read.ec == std::errc() && read.ptr == last)
            return std::isfinite(value) ? value : 0.0;
    }
    return numberFromFile(text(name, QLatin1String(fallback)));
}

uint ElementIn::unsignedNumber(const char* name) const
{
    const XmlAttribute* attribute = fromStream ? find(name) : nullptr;
    uint value = 0;
    if (attribute && attribute->plain) {
        const char* last = attribute->value + attribute->length;
        const std::from_chars_result read = std::from_chars(attribute->value, last, value);
        if (read.ec == std::errc() && read.ptr == last)
            return value;
    }
    return text(name).toUInt();
}
