#pragma once

#include "sketchvane/base/XmlReader.h"

#include <QColor>
#include <QDomElement>
#include <QString>

// The attributes of an element of a project file being read, from a document or from a stream,
// so that an owner reads its element once for both. Attributes from a stream are read where they
// stand, not copied: they outlive this.
class ElementIn
{
public:
    explicit ElementIn(const QDomElement& element);
    // The attributes of an element of the name (which names the place of a faulty value).
    explicit ElementIn(const XmlAttributes& attributes, QLatin1String element = QLatin1String());
    // The attributes of the element the reader has just started.
    explicit ElementIn(const XmlReader& reader);

    // The attribute's text, or the fallback when the element has no such attribute.
    QString text(const char* name, const QString& fallback = QString()) const;
    // The attribute as a number of the file ('.' as decimal point), the fallback's when it is
    // missing. A value that is no finite number reads as 0 and is noted (ValueFaults).
    double number(const char* name, const char* fallback = "0") const;
    // The attribute as an unsigned integer; 0 when missing. A value that is no such integer
    // reads as 0 and is noted (ValueFaults).
    uint unsignedNumber(const char* name) const;
    // The attribute as an integer, the fallback when it is missing. A value that is no such
    // integer reads as 0 and is noted (ValueFaults).
    int integer(const char* name, int fallback) const;
    // The attribute as a yes or no: yes when it is an integer other than 0, the fallback when it
    // is missing; any other text is no, as stored files have it ("no" hides an element).
    bool flag(const char* name, bool fallback) const;
    // The attribute as a colour name (QColor::setNamedColor), the fallback's when it is missing.
    QColor colour(const char* name, const char* fallback) const;

private:
    // The attribute read from a stream, when it is there.
    const XmlAttribute* find(const char* name) const;
    // The attribute read from a stream as the whole text of a number of type T, when it is one.
    template <typename T>
    bool plainNumber(const char* name, T* value) const;
    // The attribute as a whole number of type T, read from its text by `read` when it is not
    // plainly one; the fallback's when missing, 0 and noted when it is no such number.
    template <typename T>
    T wholeNumber(const char* name, const QString& fallback, T (QString::*read)(bool*, int) const) const;
    // The name of the element, for a fault noted.
    QString elementTag() const;

    QDomElement element;
    const XmlAttributes* attributes = nullptr;
    QLatin1String elementName;
    bool fromStream = false;
};
