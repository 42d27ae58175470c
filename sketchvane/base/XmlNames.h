#pragma once

#include <QLatin1String>
#include <array>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

// The names of the elements and attributes read by the parsers of one reader, each kept once, so
// that a token carries its names without room of its own: a project file has a few dozen names
// and millions of elements. The names stay as long as this does; so that no text can make them
// many, they may take at most RoomBytes, each counted with its length and NameCost.
class XmlNames
{
public:
    // The kept name equal to name[0, length), or a null one when there is no room for it any
    // more; any thread.
    QLatin1String keep(const char* name, size_t length);

    static constexpr size_t RoomBytes = 1024 * 1024;
    static constexpr size_t NameCost = 64;

    // The names one parser used last, looked up without the lock: each in its place of a small
    // table, found by where the parser holds its text (expat gives a name mostly from the same
    // place) or else by the name's hash.
    class Recent
    {
    public:
        // The kept name of the text ending with a zero byte (null when there is no room for it);
        // whether it is all ASCII.
        QLatin1String keep(XmlNames& names, const char* name, bool& ascii);
        // The same for name[0, length), which is all ASCII.
        QLatin1String keep(XmlNames& names, const char* name, size_t length);

    private:
        QLatin1String keepByText(XmlNames& names, const char* name, size_t length, bool& ascii);

        struct Held
        {
            const char* at = nullptr;
            QLatin1String name;
        };
        static constexpr size_t Room = 256;
        std::array<QLatin1String, Room> names{};
        std::array<Held, Room> held{};
    };

private:
    std::mutex lock;
    // Nodes stay put: the names handed out point into them.
    std::unordered_set<std::string> kept;
    size_t used = 0;
};
