#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QLatin1String>
#include <QString>
#include <memory>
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

// The attributes of an element. A copy shares the bytes, so it stays valid after the reader has
// moved on.
class XmlAttributes
{
public:
    std::vector<XmlAttribute>::const_iterator begin() const { return list.begin(); }
    std::vector<XmlAttribute>::const_iterator end() const { return list.end(); }
    int size() const { return int(list.size()); }

private:
    friend class XmlReader;
    std::vector<XmlAttribute> list;
    QByteArray bytes;
};

// Reads the text of a project file token by token through the expat parser, without a document
// of the whole and without recursion, so that no text can exhaust the stack. Besides what expat
// refuses (text that is not well-formed), it refuses what project files never hold: entity
// declarations, references it cannot resolve, and names outside ASCII.
class XmlReader
{
public:
    enum class Token { StartElement, EndElement, Characters, CData, EndDocument, Invalid };

    explicit XmlReader(const QByteArray& text);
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

    // Moves into the next child element of the element the reader is in; false at that
    // element's end. A child moved into is either read to its end (nextChild until false) or
    // skipped.
    bool nextChild();
    void skip();
    // The name of the element just started or ended.
    QLatin1String name() const { return QLatin1String(current.name); }
    // The attributes of the element just started.
    const XmlAttributes& attributes() const { return current.attributes; }
    // The text of the last Characters or CData token.
    QString text() const { return QString::fromUtf8(current.text); }
    // The element the reader is in, read to its end, as the only child of the root of a
    // document of its own: for owners that read their element from a document.
    QDomDocument element();

    // The value of an attribute as text.
    static QString valueOf(const XmlAttribute& attribute) { return QString::fromUtf8(attribute.value, attribute.length); }

private:
    // A token as expat handed it over: tokens wait here until readNext gives them.
    struct Event
    {
        Token token = Token::Invalid;
        QByteArray name;
        XmlAttributes attributes;
        QByteArray text;
    };

    static void startElement(void* data, const char* name, const char** attributes);
    static void endElement(void* data, const char* name);
    static void characters(void* data, const char* text, int length);
    static void startCData(void* data);
    static void endCData(void* data);
    static void startDocumentType(void* data, const char*, const char*, const char*, int internalSubset);
    static void entityDeclaration(void* data, const char*, int, const char*, int, const char*, const char*,
                                  const char*, const char*);
    static void skippedEntity(void* data, const char*, int);

    // The text gathered so far becomes a token of its own.
    void endText();
    // Queues a token; suspends expat once a batch of them waits for readNext.
    void deliver(Event event);
    // Records the error (the first one stays) and stops expat for good.
    void refuse(const char* what);
    static constexpr size_t Batch = 256;

    std::unique_ptr<XML_ParserStruct, void (*)(XML_ParserStruct*)> parser;
    QByteArray source;
    std::vector<Event> queue;
    size_t next = 0;
    Event current;
    QByteArray gathered;
    bool inCData = false;
    bool started = false;
    bool finished = false;
    int level = 0;
    QString error;
    int errorLine = 0;
};
