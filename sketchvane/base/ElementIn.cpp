#include "sketchvane/base/ElementIn.h"

#include "sketchvane/base/StringToDouble.h"

ElementIn::ElementIn(const QDomElement& element) : element(element)
{
}

ElementIn::ElementIn(const QXmlStreamAttributes& attributes) : attributes(attributes), fromStream(true)
{
}

QString ElementIn::text(const char* name, const QString& fallback) const
{
    if (!fromStream)
        return element.attribute(QLatin1String(name), fallback);
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.qualifiedName() == QLatin1String(name))
            return attribute.value().toString();
    return fallback;
}

double ElementIn::number(const char* name, const char* fallback) const
{
    return numberFromFile(text(name, QLatin1String(fallback)));
}

uint ElementIn::unsignedNumber(const char* name) const
{
    return text(name).toUInt();
}
