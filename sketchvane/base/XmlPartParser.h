#pragma once

#include "sketchvane/base/XmlAttributeStores.h"
#include "sketchvane/base/XmlLimits.h"
#include "sketchvane/base/XmlNames.h"

#include <QString>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct XML_ParserStruct;

enum class XmlToken { StartElement, EndElement, Characters, CData, EndDocument, Invalid };

// A token as expat handed it over.
struct XmlEvent
{
    XmlToken token = XmlToken::Invalid;
    // An element's start whose end follows at once: the end is not a token of its own, the reader
    // gives it after the start (most elements of a project are empty).
    bool endsAtOnce = false;
    // Kept by the reader's names.
    QLatin1String name;
    XmlAttributes attributes;
    // Only text and CDATA have one: the tokens stay small, and there are millions of them.
    std::unique_ptr<std::string> text;
};

// One expat parser turning a part of a text into tokens. A part that begins inside elements is
// given their start tags first; their tokens are not given again. Besides what expat refuses
// (text that is not well-formed), it refuses what project files never hold: entity
// declarations, a document type with declarations of its own or outside the text (a system or
// public id), references it cannot resolve, names outside ASCII, more different names than
// XmlNames keeps and what goes beyond its limits. A text or CDATA section longer than
// TextPieceBytes is given in pieces of that length (each ending at a whole character), one token
// each; text between elements that is only blanks and shorter than that is passed over.
class XmlPartParser
{
public:
    // opening: the start tags of the elements open where the part begins, depth of them. The
    // attributes go into stores taken from stores, the names into names.
    XmlPartParser(std::shared_ptr<XmlAttributeStores> stores, std::shared_ptr<XmlNames> names, XmlLimits limits,
                  const std::string& opening, int depth);
    XmlPartParser(const XmlPartParser&) = delete;
    XmlPartParser& operator=(const XmlPartParser&) = delete;

    // Parses the next bytes of the part; last when the text ends with them. The tokens are
    // added to tokens(); nothing more after an error.
    void parse(const char* bytes, size_t length, bool last);
    // Reads a whole part that begins at a cut and ends at the next one, with exactly the elements
    // whose end tags are `closing` open there, without expat, when it holds only what the program
    // writes: tags with names and values in ASCII (no references, no line breaks in values) and
    // blanks between them, within the limits. The tokens are those expat would give. False when
    // the part holds anything else, and the tokens are then of no use: the part is for expat.
    bool parsePlain(const char* text, size_t length, const std::string& closing);
    // Whether the part, which did not end the text, ends between two tags with exactly the
    // elements whose end tags are closing still open: closing them must end the text soundly.
    // The text before the cut is then held (heldText), not given: only the tag after the cut,
    // taken by the next part's parser, makes it a token. The parser is done with afterwards.
    bool endsBefore(const std::string& closing);
    // The text that endsBefore held, if it was more than blanks.
    std::unique_ptr<std::string> heldText() { return std::move(held); }
    // Whether expat has taken the tag the part begins with (after its opening), which ends the
    // text before the part as a token of its own.
    bool firstTagTaken() const { return tagTaken; }

    std::vector<XmlEvent>& tokens() { return events; }
    // Moves the tokens out, in place of those in `tokens`, whose room is filled again, and with them
    // the holders of the stores their attributes borrow, which are to live as long as the tokens
    // are read. The store being filled is held on here too.
    void takeTokens(std::vector<XmlEvent>& tokens, std::deque<XmlAttributeHolder>& holders);
    bool failed() const { return !error.isEmpty(); }
    // What is wrong, and the line where it was found, counted from the beginning of the part.
    QString errorString() const { return error; }
    int errorLine() const { return line; }
    // The limit the error is about, if any.
    XmlLimit limitExceeded() const { return exceeded; }

    static constexpr size_t TextPieceBytes = 1024 * 1024;

private:
    static void startElement(void* data, const char* name, const char** attributes);
    static void endElement(void* data, const char* name);
    static void characters(void* data, const char* text, int length);
    static void startCData(void* data);
    static void endCData(void* data);
    static void comment(void* data, const char*);
    static void instruction(void* data, const char*, const char*);
    static void startDocumentType(void* data, const char*, const char*, const char*, int internalSubset);
    static void entityDeclaration(void* data, const char*, int, const char*, int, const char*, const char*,
                                  const char*, const char*);
    static void skippedEntity(void* data, const char*, int);

    // Refuses the token just read when it is longer than the limit; false when refused (now or
    // before). expat holds a token whole until it ends: one that is still unfinished is refused
    // in feed() as soon as it is too long.
    bool withinLength();
    // An element's start with the attributes in attributeNames, values and lengths, and its end.
    void addStart(QLatin1String name);
    void addEnd();
    // The text gathered so far becomes a token of its own.
    void endText();
    // Gives the text gathered as pieces of TextPieceBytes while there is that much.
    void givePieces();
    void deliver(XmlEvent event);
    // Room in a store for an element's attributes, in a new store when the last one is full.
    XmlAttributeStore& storeFor(int attributes, int bytes);
    // Records the error (the first one stays) and stops expat for good.
    void refuse(const char* what, XmlLimit limit = XmlLimit::None);
    void feed(const char* bytes, size_t length, bool last);
    // Gives expat the bytes, or holds them back while it waits for the end of a long token
    // (see waiting).
    void give(const char* bytes, size_t length, bool last);
    // Gives expat what was held back.
    void giveWaiting(bool last);

    // expat is given the text in slices of this size: its own copy of the text being read then
    // stays small and in the processor's cache.
    static constexpr int Slice = 64 * 1024;

    std::unique_ptr<XML_ParserStruct, void (*)(XML_ParserStruct*)> parser;
    // expat reads a token that is not complete again from its beginning each time it is given
    // more: a value or comment of many megabytes given slice by slice would cost time growing
    // with the square of its length. While expat holds more than a slice of an unfinished token,
    // the bytes after it wait here until they are at least as many as it holds, so that the
    // token is read again at most as often as its length doubles.
    std::string waiting;
    // Bytes given to expat, and of them those it has not finished a token of.
    quint64 given = 0;
    quint64 unfinished = 0;
    std::vector<XmlEvent> events;
    // Where in events the last element's start stands, when nothing was delivered after it.
    size_t lastStart = NoStart;
    static constexpr size_t NoStart = ~size_t(0);
    std::string gathered;
    // A piece of the text being gathered was given already: the rest is given too, blanks or not.
    bool pieceGiven = false;
    std::unique_ptr<std::string> held;
    bool tagTaken = false;
    std::shared_ptr<XmlAttributeStores> stores;
    // The store being filled, and the holders of the stores the tokens not yet taken borrow: a
    // deque, whose holders stay put as it grows and when it is moved.
    XmlAttributeStore* store = nullptr;
    std::deque<XmlAttributeHolder> holders;
    std::shared_ptr<XmlNames> names;
    XmlNames::Recent recentNames;
    // The names of the elements open, the innermost last: an end tag's name is its start's.
    std::vector<QLatin1String> open;
    // The names, values and the lengths of the values of the attributes of the element being
    // started.
    std::vector<QLatin1String> attributeNames;
    std::vector<const char*> values;
    std::vector<size_t> lengths;
    bool inCData = false;
    // Start tags given for the part's opening, still to be passed over; end tags added to test
    // the part's end, not to be given.
    int passing = 0;
    bool closing = false;
    // Elements open.
    int depth = 0;
    XmlLimits limits;
    XmlLimit exceeded = XmlLimit::None;
    QString error;
    int line = 0;
};
