#pragma once

#include <QLatin1String>
#include <memory>

// An attribute of an element read by an XmlReader: its name and its value as UTF-8, references
// resolved and blanks made spaces, both pointing into the bytes of the XmlAttributes holding it.
struct XmlAttribute
{
    QLatin1String name;
    const char* value = nullptr;
    int length = 0;
};

// Room for the attributes of many elements, filled by an XmlReader and never moved: the
// attributes of an element stand in one store, which lives as long as anything points into it.
struct XmlAttributeStore
{
    std::unique_ptr<XmlAttribute[]> list;
    std::unique_ptr<char[]> bytes;
    int listRoom = 0;
    int listUsed = 0;
    int byteRoom = 0;
    int bytesUsed = 0;
};

// The attributes of an element. A copy shares the store, so it stays valid after the reader has
// moved on.
class XmlAttributes
{
public:
    const XmlAttribute* begin() const { return first; }
    const XmlAttribute* end() const { return first + count; }
    int size() const { return count; }

private:
    friend class XmlPartParser;
    std::shared_ptr<const XmlAttributeStore> store;
    const XmlAttribute* first = nullptr;
    int count = 0;
};
