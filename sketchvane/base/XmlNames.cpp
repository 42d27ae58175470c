#include "sketchvane/base/XmlNames.h"

#include <cstring>

QLatin1String XmlNames::keep(const char* name, size_t length)
{
    const std::lock_guard<std::mutex> guard(lock);
    const std::string& found = *kept.emplace(name, length).first;
    return QLatin1String(found.data(), int(found.size()));
}

QLatin1String XmlNames::Recent::keep(XmlNames& all, const char* name, size_t length)
{
    for (const QLatin1String& known : names)
        if (size_t(known.size()) == length && memcmp(known.data(), name, length) == 0)
            return known;
    const QLatin1String found = all.keep(name, length);
    if (names.size() < Room) {
        names.push_back(found);
    } else {
        names[replaced] = found;
        replaced = (replaced + 1) % Room;
    }
    return found;
}
