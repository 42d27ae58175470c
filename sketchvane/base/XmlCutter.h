#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Finds where the text of a document may be cut into parts that are parsed each on its own: just
// before a start or end tag inside the root element, with the names of the elements open there
// known. It goes over the text quickly and checks nothing; each part's parser does, and proves
// the cut by closing the open elements after it. Where the text holds what it does not follow
// (a document type with more than a name, an encoding other than UTF-8, very deep nesting, an odd construct), it cuts
// no more; nor after the root's end.
class XmlCutter
{
public:
    // Goes over text[from, end) from the state where it stopped. Returns the position of the
    // first tag at or after cutFrom where a cut may be made, cut set (the state is that before
    // the tag); else the position up to which it went: the end, or the beginning of a construct
    // that the text does not hold whole yet.
    size_t scan(const char* text, size_t from, size_t end, size_t cutFrom, bool* cut);
    // No cut is made any more.
    void stop() { cutting = false; }
    bool stopped() const { return !cutting; }
    // The start tags and the end tags of the elements open where scanning stopped, and how many.
    std::string opening() const;
    std::string closing() const;
    int depth() const { return int(open.size()); }

private:
    // Goes over the construct beginning with '<' at text[at]; returns the position after it, or
    // at when the text ends inside it.
    size_t pass(const char* text, size_t at, size_t end);
    size_t passStartTag(const char* text, size_t at, size_t end);
    size_t passDocumentType(const char* text, size_t at, size_t end);

    // Deeper than this, or where the names of the elements open are longer together, nothing is
    // cut: the opening of a part stays short.
    static constexpr size_t MaxCutDepth = 64;
    static constexpr size_t MaxOpenNameBytes = 4096;

    std::vector<std::string> open;
    size_t openNameBytes = 0;
    bool cutting = true;
    bool rootSeen = false;
};
