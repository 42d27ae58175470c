#include "sketchvane/base/XmlNames.h"

#include <cstdint>
#include <cstring>

QLatin1String XmlNames::keep(const char* name, size_t length)
{
    const std::lock_guard<std::mutex> guard(lock);
    const std::string wanted(name, length);
    auto found = kept.find(wanted);
    if (found == kept.end()) {
        if (used + length + NameCost > RoomBytes)
            return QLatin1String();
        used += length + NameCost;
        found = kept.insert(wanted).first;
    }
    return QLatin1String(found->data(), int(found->size()));
}

QLatin1String XmlNames::Recent::keep(XmlNames& all, const char* name, bool& ascii)
{
    // Only names all ASCII are kept here.
    Held& place = held[(reinterpret_cast<uintptr_t>(name) >> 3) % Room];
    const size_t seen = size_t(place.name.size());
    // Compared up to the end of the shorter text: the name found there may be another now.
    if (place.at == name && strncmp(place.name.data(), name, seen) == 0 && name[seen] == 0) {
        ascii = true;
        return place.name;
    }
    const QLatin1String found = keepByText(all, name, strlen(name), ascii);
    if (ascii && found.data())
        place = {name, found};
    return found;
}

QLatin1String XmlNames::Recent::keep(XmlNames& all, const char* name, size_t length)
{
    bool ascii = true;
    return keepByText(all, name, length, ascii);
}

QLatin1String XmlNames::Recent::keepByText(XmlNames& all, const char* name, size_t length, bool& ascii)
{
    // The names of a project differ in their length or in their first, middle or last letter.
    const auto letter = [name](size_t at) { return static_cast<unsigned char>(name[at]); };
    const size_t place = length == 0 ? 0 : (((length * 31 + letter(0)) * 31 + letter(length / 2)) * 31 + letter(length - 1)) % Room;
    QLatin1String& known = names[place];
    if (known.data() && size_t(known.size()) == length && memcmp(known.data(), name, length) == 0) {
        ascii = true;
        return known;
    }
    unsigned char seen = 0;
    for (size_t i = 0; i < length; ++i)
        seen |= letter(i);
    ascii = seen < 0x80;
    if (!ascii)
        return all.keep(name, length); // refused; never found here
    const QLatin1String kept = all.keep(name, length);
    if (kept.data())
        known = kept;
    return kept;
}
