#include "sketchvane/base/XmlReader.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isXmlChar(uint code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

const char* find(const char* from, const char* to, const char* literal)
{
    return static_cast<const char*>(memmem(from, size_t(to - from), literal, strlen(literal)));
}

// The reference beginning at `from` (on its '&'): the character it stands for and the position
// after its ';'; null when it is no reference XML resolves without a document type.
const char* reference(const char* from, const char* to, uint* code)
{
    // "&#x10FFFF;" is the longest a reference needs; leading zeros beyond that are not taken.
    const auto* semicolon = static_cast<const char*>(memchr(from, ';', size_t(std::min<ptrdiff_t>(to - from, 12))));
    if (!semicolon)
        return nullptr;
    const QLatin1String name(from + 1, int(semicolon - from - 1));
    static const struct
    {
        const char* name;
        uint code;
    } predefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entity : predefined)
        if (name == QLatin1String(entity.name)) {
            *code = entity.code;
            return semicolon + 1;
        }
    if (name.size() < 2 || name.at(0) != QLatin1Char('#'))
        return nullptr;
    const bool hex = name.at(1) == QLatin1Char('x');
    const char* digit = name.data() + (hex ? 2 : 1);
    if (digit == semicolon)
        return nullptr;
    quint64 value = 0; // at most ten digits: no overflow
    for (; digit < semicolon; ++digit) {
        const char c = *digit;
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return nullptr;
        value = value * (hex ? 16 : 10) + quint64(d);
    }
    if (value > 0x10FFFF || !isXmlChar(uint(value)))
        return nullptr;
    *code = uint(value);
    return semicolon + 1;
}

void appendUtf8(QByteArray& out, uint code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Text or an attribute value as it reads: references resolved, line ends made one line feed
// and, in an attribute, every blank other than by reference made a space.
QString decoded(const char* from, const char* to, bool attribute)
{
    QByteArray out;
    out.reserve(int(to - from));
    for (const char* p = from; p < to; ++p) {
        uint code = 0;
        const char* after = *p == '&' ? reference(p, to, &code) : nullptr;
        if (after) {
            appendUtf8(out, code);
            p = after - 1;
        } else if (*p == '\r') {
            out += attribute ? ' ' : '\n';
            if (p + 1 < to && p[1] == '\n')
                ++p;
        } else if (attribute && (*p == '\n' || *p == '\t')) {
            out += ' ';
        } else {
            out += *p;
        }
    }
    return QString::fromUtf8(out);
}

} // namespace

XmlReader::XmlReader(const QByteArray& text)
    : source(text), pos(source.constData()), end(source.constData() + source.size())
{
    if (startsWith("\xEF\xBB\xBF"))
        pos += 3; // the byte order mark of UTF-8
}

bool XmlReader::fail(const char* what)
{
    if (error.isEmpty())
        error = QCoreApplication::translate("XmlReader", what);
    last = Token::Invalid;
    return false;
}

int XmlReader::lineNumber() const
{
    return 1 + int(std::count(source.constData(), pos, '\n'));
}

bool XmlReader::startsWith(const char* literal) const
{
    const size_t length = strlen(literal);
    return size_t(end - pos) >= length && memcmp(pos, literal, length) == 0;
}

void XmlReader::skipBlanks()
{
    while (pos < end && isBlank(*pos))
        ++pos;
}

bool XmlReader::readName(QLatin1String* name)
{
    const char* from = pos;
    if (pos == end || !isNameStart(*pos))
        return fail(QT_TRANSLATE_NOOP("XmlReader", "a name is missing or holds other than ASCII letters and digits"));
    while (pos < end && isNameChar(*pos))
        ++pos;
    *name = QLatin1String(from, int(pos - from));
    return true;
}

bool XmlReader::checkContent(const char* from, const char* to, Content kind, bool* plain)
{
    *plain = true;
    for (const char* p = from; p < to; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '&' && c != ']')
            continue;
        if (c == '\t' || c == '\n' || c == '\r') {
            *plain = false;
        } else if (c < 0x20) {
            pos = p;
            return fail(QT_TRANSLATE_NOOP("XmlReader", "a control character"));
        } else if (c == '&' && kind != Content::CData) {
            *plain = false;
            uint code = 0;
            if (!reference(p, to, &code)) {
                pos = p;
                return fail(QT_TRANSLATE_NOOP("XmlReader", "a reference to an unknown entity"));
            }
        } else if (c == ']' && kind == Content::Text && to - p >= 3 && memcmp(p, "]]>", 3) == 0) {
            pos = p;
            return fail(QT_TRANSLATE_NOOP("XmlReader", "\"]]>\" in text"));
        }
    }
    return true;
}

bool XmlReader::readStartTag()
{
    ++pos;
    if (!readName(&current))
        return false;
    attributeList.clear();
    for (;;) {
        const char* before = pos;
        skipBlanks();
        if (pos == end)
            return fail(QT_TRANSLATE_NOOP("XmlReader", "it ends inside a tag"));
        if (*pos == '>') {
            ++pos;
            emptyElement = false;
            break;
        }
        if (startsWith("/>")) {
            pos += 2;
            emptyElement = true;
            break;
        }
        XmlAttribute attribute;
        if (pos == before || !readName(&attribute.name))
            return fail(QT_TRANSLATE_NOOP("XmlReader", "a malformed tag"));
        skipBlanks();
        if (pos == end || *pos != '=')
            return fail(QT_TRANSLATE_NOOP("XmlReader", "an attribute without a value"));
        ++pos;
        skipBlanks();
        if (pos == end || (*pos != '"' && *pos != '\''))
            return fail(QT_TRANSLATE_NOOP("XmlReader", "an attribute value without quotes"));
        const char quote = *pos++;
        const auto* close = static_cast<const char*>(memchr(pos, quote, size_t(end - pos)));
        if (!close)
            return fail(QT_TRANSLATE_NOOP("XmlReader", "it ends inside a tag"));
        if (memchr(pos, '<', size_t(close - pos)))
            return fail(QT_TRANSLATE_NOOP("XmlReader", "\"<\" in an attribute value"));
        if (!checkContent(pos, close, Content::Attribute, &attribute.plain))
            return false;
        attribute.value = pos;
        attribute.length = int(close - pos);
        pos = close + 1;
        for (const XmlAttribute& other : attributeList)
            if (other.name == attribute.name)
                return fail(QT_TRANSLATE_NOOP("XmlReader", "an attribute given twice"));
        attributeList.push_back(attribute);
    }
    if (rootSeen && open.empty())
        return fail(QT_TRANSLATE_NOOP("XmlReader", "a second root element"));
    rootSeen = true;
    open.push_back(current);
    return true;
}

bool XmlReader::readEndTag()
{
    pos += 2;
    QLatin1String name;
    if (!readName(&name))
        return false;
    skipBlanks();
    if (pos == end || *pos != '>' || open.empty() || open.back() != name)
        return fail(QT_TRANSLATE_NOOP("XmlReader", "an end tag that does not match its start tag"));
    ++pos;
    current = name;
    open.pop_back();
    return true;
}

bool XmlReader::readDocumentType()
{
    if (documentTypeSeen || rootSeen)
        return fail(QT_TRANSLATE_NOOP("XmlReader", "a misplaced document type"));
    documentTypeSeen = true;
    char quote = 0;
    for (pos += 2; pos < end; ++pos) {
        if (quote) {
            quote = *pos == quote ? 0 : quote;
        } else if (*pos == '"' || *pos == '\'') {
            quote = *pos;
        } else if (*pos == '[') {
            return fail(QT_TRANSLATE_NOOP("XmlReader", "a document type with declarations of its own"));
        } else if (*pos == '>') {
            ++pos;
            return true;
        }
    }
    return fail(QT_TRANSLATE_NOOP("XmlReader", "it ends inside the document type"));
}

bool XmlReader::skipMarkup()
{
    if (startsWith("<!--")) {
        const char* close = find(pos + 4, end, "--");
        if (!close || close + 2 >= end || close[2] != '>')
            return fail(QT_TRANSLATE_NOOP("XmlReader", "a malformed comment"));
        pos = close + 3;
        return true;
    }
    if (startsWith("<!DOCTYPE"))
        return readDocumentType();
    if (startsWith("<?")) {
        const char* close = find(pos + 2, end, "?>");
        if (!close)
            return fail(QT_TRANSLATE_NOOP("XmlReader", "a malformed processing instruction"));
        pos = close + 2;
        return true;
    }
    return fail(QT_TRANSLATE_NOOP("XmlReader", "markup that project files do not hold"));
}

XmlReader::Token XmlReader::readNext()
{
    if (hasError())
        return Token::Invalid;
    if (last == Token::EndDocument)
        return last;
    if (emptyElement) {
        emptyElement = false;
        open.pop_back();
        return last = Token::EndElement;
    }
    for (;;) {
        if (pos == end) {
            if (!rootSeen)
                fail(QT_TRANSLATE_NOOP("XmlReader", "it holds no element"));
            else if (!open.empty())
                fail(QT_TRANSLATE_NOOP("XmlReader", "it ends inside an element"));
            else
                last = Token::EndDocument;
            return last;
        }
        if (*pos != '<') {
            const auto* lessThan = static_cast<const char*>(memchr(pos, '<', size_t(end - pos)));
            const char* to = lessThan ? lessThan : end;
            if (!checkContent(pos, to, Content::Text, &textPlain))
                return last;
            textFrom = pos;
            textTo = to;
            pos = to;
            if (!open.empty())
                return last = Token::Characters;
            if (!isWhitespace())
                fail(QT_TRANSLATE_NOOP("XmlReader", "text outside the root element"));
            else
                continue;
            return last;
        }
        const char next = pos + 1 < end ? pos[1] : 0;
        if (next == '!' && startsWith("<![CDATA[")) {
            const char* close = find(pos + 9, end, "]]>");
            if (open.empty() || !close) {
                fail(QT_TRANSLATE_NOOP("XmlReader", "a misplaced or unended CDATA section"));
                return last;
            }
            if (!checkContent(pos + 9, close, Content::CData, &textPlain))
                return last;
            textFrom = pos + 9;
            textTo = close;
            pos = close + 3;
            return last = Token::CData;
        }
        if (next == '/')
            return readEndTag() ? last = Token::EndElement : last;
        if (next == '!' || next == '?') {
            if (!skipMarkup())
                return last;
            continue;
        }
        return readStartTag() ? last = Token::StartElement : last;
    }
}

bool XmlReader::isWhitespace() const
{
    return std::all_of(textFrom, textTo, isBlank);
}

QString XmlReader::text() const
{
    if (last == Token::CData)
        return QString::fromUtf8(textFrom, int(textTo - textFrom));
    return decoded(textFrom, textTo, false);
}

QString XmlReader::valueOf(const XmlAttribute& attribute)
{
    if (attribute.plain)
        return QString::fromUtf8(attribute.value, attribute.length);
    return decoded(attribute.value, attribute.value + attribute.length, true);
}

bool XmlReader::nextChild()
{
    for (;;) {
        switch (readNext()) {
        case Token::StartElement:
            return true;
        case Token::Characters:
        case Token::CData:
            break;
        default:
            return false;
        }
    }
}

void XmlReader::skip()
{
    const int level = depth();
    while (depth() >= level) {
        const Token token = readNext();
        if (token == Token::Invalid || token == Token::EndDocument)
            return;
    }
}

QDomDocument XmlReader::element()
{
    QDomDocument document;
    QDomElement current = document.createElement(QStringLiteral("holder"));
    document.appendChild(current);
    int level = 0;
    Token token = last;
    do {
        if (token == Token::StartElement) {
            QDomElement child = document.createElement(name());
            for (const XmlAttribute& attribute : attributeList)
                child.setAttribute(attribute.name, valueOf(attribute));
            current.appendChild(child);
            current = child;
            ++level;
        } else if (token == Token::EndElement) {
            current = current.parentNode().toElement();
            --level;
        } else if (token == Token::CData) {
            current.appendChild(document.createCDATASection(text()));
        } else if (token == Token::Characters && !isWhitespace()) {
            current.appendChild(document.createTextNode(text()));
        }
    } while (level > 0 && (token = readNext()) != Token::Invalid && token != Token::EndDocument);
    return document;
}
