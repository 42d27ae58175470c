#include "sketchvane/base/XmlCutter.h"

#include <cstring>

namespace {

// Where text[from, end) holds needle, or end.
size_t findIn(const char* text, size_t from, size_t end, const char* needle)
{
    const size_t length = strlen(needle);
    if (end - from < length)
        return end;
    const void* found = memmem(text + from, end - from, needle, length);
    return found ? size_t(static_cast<const char*>(found) - text) : end;
}

// Where text[from, end) holds c, or end.
size_t findByte(const char* text, size_t from, size_t end, char c)
{
    const void* found = memchr(text + from, c, end - from);
    return found ? size_t(static_cast<const char*>(found) - text) : end;
}

// Whether every value in text[0, length) of a start tag is closed: there are only double quotes,
// and an even number of them. A '>' after them ends the tag.
bool valuesClosed(const char* text, size_t length)
{
    // In one pass over bytes, which the compiler does many at a time.
    unsigned char odd = 0;
    unsigned char single = 0;
    for (size_t i = 0; i < length; ++i) {
        odd ^= text[i] == '"';
        single |= text[i] == '\'';
    }
    return !odd && !single;
}

bool beginsWith(const char* text, size_t at, size_t end, const char* prefix)
{
    const size_t length = strlen(prefix);
    return end - at >= length && memcmp(text + at, prefix, length) == 0;
}

// Whether text[at, end) could still become prefix once more text comes.
bool mayBecome(const char* text, size_t at, size_t end, const char* prefix)
{
    const size_t length = strlen(prefix);
    return end - at < length && memcmp(text + at, prefix, end - at) == 0;
}

bool isNameStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>';
}

} // namespace

size_t XmlCutter::scan(const char* text, size_t from, size_t end, size_t cutFrom, bool* cut)
{
    *cut = false;
    size_t at = from;
    while (cutting && at < end) {
        const void* tag = memchr(text + at, '<', end - at);
        if (!tag)
            return end;
        at = size_t(static_cast<const char*>(tag) - text);
        if (at + 1 >= end)
            return at;
        const char next = text[at + 1];
        if (at >= cutFrom && !open.empty() && open.size() <= MaxCutDepth && openNameBytes <= MaxOpenNameBytes &&
            (next == '/' || isNameStart(next))) {
            *cut = true;
            return at;
        }
        const size_t after = pass(text, at, end);
        if (after == at)
            return at;
        at = after;
    }
    return cutting ? at : end;
}

size_t XmlCutter::pass(const char* text, size_t at, size_t end)
{
    const char next = text[at + 1];
    if (next == '/') {
        const size_t close = findByte(text, at, end, '>');
        if (close == end)
            return at;
        if (!open.empty()) {
            openNameBytes -= open.back().size();
            open.pop_back();
        }
        // After the root's end only blanks, comments and instructions may follow: nothing to
        // cut at.
        if (open.empty() && rootSeen)
            cutting = false;
        return close + 1;
    }
    if (next == '?') {
        const size_t close = findIn(text, at + 2, end, "?>");
        if (close == end)
            return at;
        // A declaration of another encoding: parts after the first would not know it.
        if (beginsWith(text, at, end, "<?xml") && !rootSeen) {
            const size_t encoding = findIn(text, at, close, "encoding");
            if (encoding != close) {
                const size_t quote = strcspn(text + encoding, "\"'") + encoding;
                if (quote + 6 > close || strncasecmp(text + quote + 1, "UTF-8", 5) != 0 || text[quote + 6] != text[quote])
                    cutting = false;
            }
        }
        return close + 2;
    }
    if (next == '!') {
        if (beginsWith(text, at, end, "<!--")) {
            const size_t close = findIn(text, at + 4, end, "-->");
            return close == end ? at : close + 3;
        }
        if (beginsWith(text, at, end, "<![CDATA[")) {
            const size_t close = findIn(text, at + 9, end, "]]>");
            return close == end ? at : close + 3;
        }
        if (mayBecome(text, at, end, "<!--") || mayBecome(text, at, end, "<![CDATA[") ||
            mayBecome(text, at, end, "<!DOCTYPE"))
            return at;
        if (beginsWith(text, at, end, "<!DOCTYPE") && !rootSeen)
            return passDocumentType(text, at, end);
        cutting = false;
        return end;
    }
    if (!isNameStart(static_cast<unsigned char>(next))) {
        cutting = false;
        return end;
    }
    return passStartTag(text, at, end);
}

size_t XmlCutter::passDocumentType(const char* text, size_t at, size_t end)
{
    const size_t close = findByte(text, at, end, '>');
    if (close == end)
        return at;
    // Only a name: a document type with an external subset or declarations makes the parser
    // treat references differently, and parts after the first would not know it.
    size_t i = at + strlen("<!DOCTYPE");
    while (i < close && endsName(text[i]))
        ++i;
    while (i < close && !endsName(text[i]) && text[i] != '[' && text[i] != '"' && text[i] != '\'')
        ++i;
    while (i < close && endsName(text[i]) && text[i] != '/')
        ++i;
    if (i != close) {
        cutting = false;
        return end;
    }
    return close + 1;
}

size_t XmlCutter::passStartTag(const char* text, size_t at, size_t end)
{
    size_t nameEnd = at + 1;
    while (nameEnd < end && !endsName(text[nameEnd]))
        ++nameEnd;
    const auto ends = [&](size_t close) {
        if (text[close - 1] != '/') {
            open.emplace_back(text + at + 1, nameEnd - at - 1);
            openNameBytes += open.back().size();
        }
        rootSeen = true;
        return close + 1;
    };
    // The tag ends at its first '>' unless a value holds one, which the values this program
    // writes never do ('>' is written "&gt;"): a tag is passed at the speed of memchr.
    const size_t first = findByte(text, nameEnd, end, '>');
    if (first == end)
        return at;
    if (valuesClosed(text + nameEnd, first - nameEnd))
        return ends(first);
    for (size_t i = nameEnd; i < end; ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const void* quote = memchr(text + i + 1, c, end - i - 1);
            if (!quote)
                return at;
            i = size_t(static_cast<const char*>(quote) - text);
        } else if (c == '>') {
            return ends(i);
        }
    }
    return at;
}

std::string XmlCutter::opening() const
{
    std::string tags;
    for (const std::string& name : open)
        tags += '<' + name + '>';
    return tags;
}

std::string XmlCutter::closing() const
{
    std::string tags;
    for (auto name = open.rbegin(); name != open.rend(); ++name)
        tags += "</" + *name + '>';
    return tags;
}
