#pragma once

#include <QLatin1String>
#include <memory>
#include <vector>

class XmlNames;

// An attribute of an element read by an XmlReader: its name and its value as UTF-8, references
// resolved and blanks made spaces. The name is kept by the reader's names, the value stands in
// the store of the XmlAttributes holding it.
struct XmlAttribute
{
    QLatin1String name;
    const char* value = nullptr;
    int length = 0;
};

// Room for the attributes of many elements, filled by an XmlReader and never moved: the
// attributes of an element stand in one store, which lives as long as anything points into it,
// and keeps the names they point to.
struct XmlAttributeStore
{
    std::unique_ptr<XmlAttribute[]> list;
    std::unique_ptr<char[]> bytes;
    int listRoom = 0;
    int listUsed = 0;
    int byteRoom = 0;
    int bytesUsed = 0;
    std::shared_ptr<const XmlNames> names;
};

using XmlAttributeHolder = std::shared_ptr<const XmlAttributeStore>;

// The attributes of an element. Those of the token being read borrow the store from the reader,
// which holds it while the token's part is read; a copy keeps it, so that it stays valid after
// the reader has moved on or gone.
class XmlAttributes
{
public:
    XmlAttributes() = default;
    XmlAttributes(const XmlAttributes& other) : kept(other.holder()), first(other.first), count(other.count) {}
    XmlAttributes& operator=(const XmlAttributes& other)
    {
        kept = other.holder();
        lent = nullptr;
        first = other.first;
        count = other.count;
        return *this;
    }
    XmlAttributes(XmlAttributes&&) noexcept = default;
    XmlAttributes& operator=(XmlAttributes&&) noexcept = default;

    const XmlAttribute* begin() const { return first; }
    const XmlAttribute* end() const { return first + count; }
    int size() const { return count; }

    // The same attributes, kept by `keeping` instead of by themselves: valid while it lives. The
    // store goes into it unless it is its last one already, so that attributes taken one after the
    // other (which mostly share a store) cost no count of their own.
    XmlAttributes keptIn(std::vector<XmlAttributeHolder>& keeping) const
    {
        const XmlAttributeHolder& store = holder();
        if (store && (keeping.empty() || keeping.back() != store))
            keeping.push_back(store);
        XmlAttributes view;
        view.first = first;
        view.count = count;
        return view;
    }

private:
    friend class XmlPartParser;
    const XmlAttributeHolder& holder() const { return lent ? *lent : kept; }

    XmlAttributeHolder kept;
    // The reader's holder of the store, for the attributes of a token being read.
    const XmlAttributeHolder* lent = nullptr;
    const XmlAttribute* first = nullptr;
    int count = 0;
};
