/*
 * Reads typed attribute values from an XML element that comes either from a DOM tree or from a
 * stream reader, with fromStream telling which. For stream attributes a number is first parsed
 * straight from the raw characters by plainNumber; if that fails, and for DOM elements, the value
 * goes through text and the QString conversions. A fallback stands in only for a missing
 * attribute, not for an unreadable one. number and the integer readers report unreadable text to
 * ValueFaults and return 0.
 */
#include "sketchvane/base/ElementIn.h"

#include "sketchvane/base/ValueFaults.h"

#include <charconv>
#include <cmath>

ElementIn::ElementIn(const QDomElement& element) : element(element)
{
}

// Only the address of the attributes is kept, so they must outlive this object.
ElementIn::ElementIn(const XmlAttributes& attributes, QLatin1String element)
    : attributes(&attributes), elementName(element), fromStream(true)
{
}

ElementIn::ElementIn(const XmlReader& reader) : ElementIn(reader.attributes(), reader.name())
{
}

// Needs a stream element, as attributes is followed unchecked. The first attribute of that name
// wins.
const XmlAttribute* ElementIn::find(const char* name) const
{
    const QLatin1String wanted(name);
    for (const XmlAttribute& attribute : *attributes)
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

template <typename T>
bool ElementIn::plainNumber(const char* name, T* value) const
{
    const XmlAttribute* attribute = fromStream ? find(name) : nullptr;
    if (!attribute)
        return false;
    const char* last = attribute->value + attribute->length;
    const std::from_chars_result read = std::from_chars(attribute->value, last, *value);
    // The whole text must be used up: "12mm" stops behind 12 and gives false. The value may have
    // been written even so, and callers must not use it then.
    return read.ec == std::errc() && read.ptr == last;
}

// The numbers and colours this program writes are read straight from the text; any other form
// (blanks around a number, a sign "+", a value out of range, a colour by name) the way a text
// is read.

double ElementIn::number(const char* attribute, const char* fallback) const
{
    double value = 0.0;
    // from_chars also accepts "inf" and "nan"; these go on to the text path, fail there again and
    // end as a noted 0.
    if (plainNumber(attribute, &value) && std::isfinite(value))
        return value;
    const QString written = text(attribute, QLatin1String(fallback));
    bool isNumber = false;
    value = written.toDouble(&isNumber);
    if (isNumber && std::isfinite(value))
        return value;
    ValueFaults::noteNoNumber(elementTag(), attribute, written);
    return 0.0;
}

QString ElementIn::elementTag() const
{
    return fromStream ? QString(elementName) : element.tagName();
}

// The member pointer selects the QString conversion that matches T. "1.5" stops at the point in
// plainNumber, fails in toInt as well and gives a noted 0.
template <typename T>
T ElementIn::wholeNumber(const char* name, const QString& fallback, T (QString::*read)(bool*, int) const) const
{
    T value = 0;
    if (plainNumber(name, &value))
        return value;
    const QString written = text(name, fallback);
    bool isNumber = false;
    value = (written.*read)(&isNumber, 10);
    if (!isNumber)
        ValueFaults::noteNoInteger(elementTag(), name, written);
    return value;
}

uint ElementIn::unsignedNumber(const char* name) const
{
    return wholeNumber(name, QStringLiteral("0"), &QString::toUInt);
}

int ElementIn::integer(const char* name, int fallback) const
{
    return wholeNumber(name, QString::number(fallback), &QString::toInt);
}

bool ElementIn::flag(const char* name, bool fallback) const
{
    int value = 0;
    if (plainNumber(name, &value))
        return value != 0;
    // Text that is no integer reads as false whatever the fallback, and is not noted.
    return text(name, QString::number(fallback ? 1 : 0)).toInt() != 0;
}

QColor ElementIn::colour(const char* name, const char* fallback) const
{
    const XmlAttribute* attribute = fromStream ? find(name) : nullptr;
    uint rgb = 0;
    // Only "#" with six hexadecimal digits takes the short way: "#ff8000" is read as 0xff8000 and
    // made opaque by the alpha bits. Other forms go to setNamedColor, which leaves the colour
    // invalid when it does not know the name.
    if (attribute && attribute->length == 7 && attribute->value[0] == '#') {
        const char* last = attribute->value + 7;
        const std::from_chars_result read = std::from_chars(attribute->value + 1, last, rgb, 16);
        if (read.ec == std::errc() && read.ptr == last)
            return QColor(QRgb(0xff000000u | rgb));
    }
    QColor colour;
    colour.setNamedColor(text(name, QLatin1String(fallback)));
    return colour;
}
