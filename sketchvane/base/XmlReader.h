#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QLatin1String>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct XML_ParserStruct;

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
    friend class XmlReader;
    std::shared_ptr<const XmlAttributeStore> store;
    const XmlAttribute* first = nullptr;
    int count = 0;
};

// Reads the text of a project file token by token through the expat parser, without a document
// of the whole and without recursion, so that no text can exhaust the stack. expat parses on a
// thread of its own, a few batches of tokens ahead of the reading. Besides what expat
// refuses (text that is not well-formed), it refuses what project files never hold: entity
// declarations, references it cannot resolve, names outside ASCII and, when given a limit,
// elements nested deeper than it.
class XmlReader
{
public:
    enum class Token { StartElement, EndElement, Characters, CData, EndDocument, Invalid };

    // The text in pieces, one after the other, from a source that may still be making them:
    // the next piece, empty at the end.
    using Source = std::function<QByteArray()>;

    // Without a limit on the nesting, when maxDepth is 0.
    explicit XmlReader(const QByteArray& text, int maxDepth = 0);
    XmlReader(Source source, int maxDepth);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // The next token: an element's start (an empty element gives its start, then its end), an
    // element's end, text or CDATA inside the root; EndDocument after the root, Invalid at the
    // first error and after it (the tokens before the error come first). Comments, processing instructions, the document type and text
    // that is only blanks are passed over.
    Token readNext();
    // Elements open, counting the one just started.
    int depth() const { return level; }
    bool hasError() const { return !error.isEmpty(); }
    // What is wrong, and the line (from 1) where it was found.
    QString errorString() const { return error; }
    int lineNumber() const { return errorLine; }
    // Whether the error is an element nested deeper than the limit.
    bool nestedTooDeep() const { return tooDeep; }

    // Moves into the next child element of the element the reader is in; false at that
    // element's end. A child moved into is either read to its end (nextChild until false) or
    // skipped.
    bool nextChild();
    void skip();
    // The name of the element just started or ended.
    QLatin1String name() const { return QLatin1String(current.name.data(), int(current.name.size())); }
    // The attributes of the element just started.
    const XmlAttributes& attributes() const { return current.attributes; }
    // The text of the last Characters or CData token.
    QString text() const { return QString::fromUtf8(current.text.data(), int(current.text.size())); }
    // The element the reader is in, read to its end, as the only child of the root of a
    // document of its own: for owners that read their element from a document.
    QDomDocument element();
    // The element the reader is in, read to its end and kept as its tokens: a reader that gives
    // them again as a text of their own, the element being its root. For an element read only
    // once the whole text is known to be sound.
    std::unique_ptr<XmlReader> keep();

    // The value of an attribute as text.
    static QString valueOf(const XmlAttribute& attribute) { return QString::fromUtf8(attribute.value, attribute.length); }

private:
    // A token as expat handed it over: tokens wait here until readNext gives them.
    struct Event
    {
        Token token = Token::Invalid;
        std::string name;
        XmlAttributes attributes;
        std::string text;
    };

    // What expat has read, in batches, from the thread that parses to the one that reads.
    struct Channel
    {
        std::mutex lock;
        std::condition_variable changed;
        std::deque<std::vector<Event>> batches;
        // Batches read, emptied and handed back to be filled again: fresh room for every batch
        // would cost the system's page faults each time.
        std::vector<std::vector<Event>> spare;
        // No batch follows.
        bool closed = false;
        // The reader goes: nothing more is read.
        bool stopping = false;
    };

    // A reader of tokens already read, with no parser.
    XmlReader();

    static void startElement(void* data, const char* name, const char** attributes);
    static void endElement(void* data, const char* name);
    static void characters(void* data, const char* text, int length);
    static void startCData(void* data);
    static void endCData(void* data);
    static void startDocumentType(void* data, const char*, const char*, const char*, int internalSubset);
    static void entityDeclaration(void* data, const char*, int, const char*, int, const char*, const char*,
                                  const char*, const char*);
    static void skippedEntity(void* data, const char*, int);

    // The parsing thread: the source's pieces through expat, to the end or the first error.
    void parse();
    // The text gathered so far becomes a token of its own.
    void endText();
    // Queues a token; a full batch goes over to the reading thread.
    void deliver(Event event);
    // Hands the batch being filled over, waiting while enough are ahead; false when the reader
    // goes.
    bool handOver();
    // Room in a store for an element's attributes, in a new store when the last one is full.
    XmlAttributeStore& storeFor(int attributes, int bytes);
    // Records the error (the first one stays) and stops expat for good.
    void refuse(const char* what);
    static constexpr size_t Batch = 4096;
    static constexpr size_t BatchesAhead = 8;
    // expat is given the text in slices of this size: its own copy of the text being read then
    // stays small and in the processor's cache.
    static constexpr int Slice = 64 * 1024;

    // Used by the parsing thread only.
    std::unique_ptr<XML_ParserStruct, void (*)(XML_ParserStruct*)> parser;
    Source source;
    std::vector<Event> filling;
    std::string gathered;
    std::shared_ptr<XmlAttributeStore> store;
    bool inCData = false;
    // Elements open in what expat has read, and how deep they may nest (0: no limit).
    int parsedDepth = 0;
    int maxDepth = 0;
    bool parsedTooDeep = false;
    QString parseError;
    int parseErrorLine = 0;

    Channel channel;

    // Used by the reading thread only; the error is taken over once the channel is closed.
    std::vector<Event> queue;
    size_t next = 0;
    Event current;
    bool finished = false;
    int level = 0;
    bool tooDeep = false;
    QString error;
    int errorLine = 0;

    std::thread parsing;
};
