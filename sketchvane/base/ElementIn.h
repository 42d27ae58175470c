#pragma once

#include "sketchvane/base/XmlReader.h"

#include <QDomElement>
#include <QString>

// The attributes of an element of a project file being read, from a document or from a stream,
// so that an owner reads its element once for both. Read from a stream, it is valid while the
// reader lives.
class ElementIn
{
public:
    explicit ElementIn(const QDomElement& element);
    explicit ElementIn(const XmlAttributes& attributes);

    // The attribute's text, or the fallback when the element has no such attribute.
    QString text(const char* name, const QString& fallback = QString()) const;
    // The attribute as a number of the file (numberFromFile), the fallback's when it is missing.
    double number(const char* name, const char* fallback = "0") const;
    // The attribute as an unsigned integer; 0 when missing or no such number.
    uint unsignedNumber(const char* name) const;

private:
    // The attribute read from a stream, when it is there.
    const XmlAttribute* find(const char* name) const;

    QDomElement element;
    XmlAttributes attributes;
    bool fromStream = false;
};
