#pragma once

#include <QLatin1String>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

// The names of the elements read by the parsers of one reader, each kept once, so that a token
// carries its name without room of its own: a project file has a few dozen names and millions
// of elements. The names stay as long as this does.
class XmlNames
{
public:
    // The kept name equal to name[0, length); any thread.
    QLatin1String keep(const char* name, size_t length);

    // The names one parser used last, looked up without the lock.
    class Recent
    {
    public:
        QLatin1String keep(XmlNames& names, const char* name, size_t length);

    private:
        static constexpr size_t Room = 32;
        std::vector<QLatin1String> names;
        // Where the next name goes once the room is full.
        size_t replaced = 0;
    };

private:
    std::mutex lock;
    // Nodes stay put: the names handed out point into them.
    std::unordered_set<std::string> kept;
};
