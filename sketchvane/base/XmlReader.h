#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QLatin1String>
#include <QString>
#include <vector>

// An attribute of the element an XmlReader is in: its name and its value as it stands in the
// text. `plain` values hold no reference and no blank other than the space, so their bytes are
// the value itself.
struct XmlAttribute
{
    QLatin1String name;
    const char* value = nullptr;
    int length = 0;
    bool plain = true;
};
using XmlAttributes = std::vector<XmlAttribute>;

// Reads the UTF-8 text of a project file token by token, without a document of the whole and
// without recursion, so that no text can exhaust the stack. It takes the XML that project files
// are made of: elements and attributes with ASCII names, text, CDATA, character references and
// the five predefined entities, comments, processing instructions and a document type without
// an internal subset; anything else, and any text that is not well-formed (tags that do not
// match, a second root, a control character, an unknown entity, a repeated attribute), ends the
// reading with an error. Names and attribute values point into the text: valid while the reader
// lives.
class XmlReader
{
public:
    enum class Token { StartElement, EndElement, Characters, CData, EndDocument, Invalid };

    explicit XmlReader(const QByteArray& text);

    // The next token: an element's start (an empty element gives its start, then its end), an
    // element's end, text or CDATA inside the root; EndDocument after the root, Invalid at the
    // first error and after it. Comments, processing instructions, the document type and blanks
    // outside the root are passed over.
    Token readNext();
    // Elements open, counting the one just started.
    int depth() const { return int(open.size()); }
    bool hasError() const { return !error.isEmpty(); }
    // What is wrong, and the line (from 1) where it was found.
    QString errorString() const { return error; }
    int lineNumber() const;

    // Moves into the next child element of the element the reader is in; false at that
    // element's end. A child moved into is either read to its end (nextChild until false) or
    // skipped.
    bool nextChild();
    void skip();
    // The name of the element just started or ended.
    QLatin1String name() const { return current; }
    // The attributes of the element just started.
    const XmlAttributes& attributes() const { return attributeList; }
    // The text of the last Characters or CData token, references resolved.
    QString text() const;
    // Whether the last Characters token holds only blanks.
    bool isWhitespace() const;
    // The element the reader is in, read to its end, as the only child of the root of a
    // document of its own: for owners that read their element from a document.
    QDomDocument element();

    // The value of an attribute, references resolved and blanks made spaces.
    static QString valueOf(const XmlAttribute& attribute);

private:
    enum class Content { Attribute, Text, CData };

    // Records the error (the first one stays) and ends the reading; false.
    bool fail(const char* what);
    bool startsWith(const char* literal) const;
    // Reads a name at pos; false (and an error) when there is none.
    bool readName(QLatin1String* name);
    void skipBlanks();
    // Checks text, CDATA or an attribute value for characters XML does not allow, for
    // references it cannot resolve and, in text, for "]]>"; `plain` tells whether it holds no
    // reference and no blank but the space.
    bool checkContent(const char* from, const char* to, Content kind, bool* plain);
    bool readStartTag();
    bool readEndTag();
    bool skipMarkup();
    bool readDocumentType();

    QByteArray source;
    const char* pos;
    const char* end;
    std::vector<QLatin1String> open;
    QLatin1String current;
    XmlAttributes attributeList;
    const char* textFrom = nullptr;
    const char* textTo = nullptr;
    bool textPlain = true;
    Token last = Token::Invalid;
    bool emptyElement = false;
    bool rootSeen = false;
    bool documentTypeSeen = false;
    QString error;
};
