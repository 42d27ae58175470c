#include "sketchvane/base/XmlTextFormatter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

XmlTextFormatter::XmlTextFormatter(const QByteArray& prologue, BlockSink sink) : sink(std::move(sink))
{
    put(prologue.constData(), prologue.size());
}

void XmlTextFormatter::makeRoom(int bytes)
{
    const int used = usedBytes();
    out.resize(std::max({used + bytes, 2 * out.size(), BlockBytes + BlockBytes / 8}));
    cursor = out.data() + used;
    limit = out.data() + out.size();
}

QByteArray XmlTextFormatter::written()
{
    out.resize(usedBytes());
    QByteArray done = std::move(out);
    out = QByteArray();
    cursor = limit = nullptr;
    return done;
}

void XmlTextFormatter::completeBlock()
{
    if (!sink) {
        blocks.push_back(written());
        return;
    }
    out = sink(written());
    if (out.capacity() > 0) {
        out.resize(out.capacity());
        cursor = out.data();
        limit = cursor + out.size();
    }
}

std::vector<QByteArray> XmlTextFormatter::takeBlocks()
{
    blocks.push_back(written());
    return std::move(blocks);
}

void XmlTextFormatter::closeStartTag()
{
    if (inStartTag) {
        put('>');
        inStartTag = false;
    }
}

void XmlTextFormatter::newLine()
{
    if (usedBytes() > 0 && cursor[-1] != '\n')
        put('\n');
    const int indent = int(open.size());
    if (indent == 0)
        return; // the root: no room may have been made yet
    if (limit - cursor < indent)
        makeRoom(indent);
    memset(cursor, ' ', size_t(indent));
    cursor += indent;
}

void XmlTextFormatter::startElement(const char* tag)
{
    start(tag, int(qstrlen(tag)));
}

void XmlTextFormatter::startElement(const QString& tag)
{
    const QByteArray name = tag.toUtf8();
    start(name.constData(), name.size());
}

void XmlTextFormatter::start(const char* tag, int length)
{
    closeStartTag();
    newLine();
    if (usedBytes() >= BlockBytes)
        completeBlock();
    put('<');
    put(tag, length);
    open.emplace_back(tag, size_t(length));
    inStartTag = true;
    hasChildElements = false;
    hasText = false;
}

void XmlTextFormatter::writeAttribute(const char* name, const char* value, int length)
{
    const int nameLength = int(strlen(name));
    if (limit - cursor < nameLength + length + 4)
        makeRoom(nameLength + length + 4);
    *cursor++ = ' ';
    memcpy(cursor, name, size_t(nameLength));
    cursor += nameLength;
    *cursor++ = '=';
    *cursor++ = '"';
    memcpy(cursor, value, size_t(length));
    cursor += length;
    *cursor++ = '"';
}

void XmlTextFormatter::attribute(const char* name, const QString& value)
{
    put(' ');
    put(name, int(strlen(name)));
    put("=\"", 2);
    appendEscaped(value, true);
    put('"');
}

void XmlTextFormatter::attribute(const QString& name, const QString& value)
{
    attribute(name.toUtf8().constData(), value);
}

void XmlTextFormatter::attribute(const char* name, double value)
{
    // %.17g, the way a document writes a double.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
    writeAttribute(name, text, int(end - text));
}

void XmlTextFormatter::attribute(const char* name, qint64 value)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    writeAttribute(name, text, int(end - text));
}

void XmlTextFormatter::colour(const char* name, QRgb value)
{
    static const char digits[] = "0123456789abcdef";
    char text[7] = {'#'};
    for (int i = 0; i < 6; ++i)
        text[1 + i] = digits[(value >> (20 - 4 * i)) & 0xF];
    writeAttribute(name, text, 7);
}

void XmlTextFormatter::characters(const QString& text)
{
    closeStartTag();
    appendEscaped(text, false);
    hasText = true;
}

void XmlTextFormatter::cdata(const QString& text)
{
    closeStartTag();
    put("<![CDATA[");
    put(text.toUtf8());
    put("]]>");
    hasText = true;
}

void XmlTextFormatter::endElement()
{
    if (inStartTag) {
        open.pop_back();
        put("/>");
        inStartTag = false;
    } else {
        const std::string name = std::move(open.back());
        open.pop_back();
        if (hasChildElements && !hasText)
            newLine();
        put("</");
        put(name.data(), int(name.size()));
        put('>');
    }
    // The parent now has a child element, and its end tag goes on a line of its own.
    hasChildElements = true;
    hasText = false;
}

void XmlTextFormatter::endDocument()
{
    while (!open.empty())
        endElement();
    put('\n');
}

void XmlTextFormatter::appendEscaped(const QString& text, bool inAttribute)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            put("&amp;");
            break;
        case '<':
            put("&lt;");
            break;
        case '>':
            put("&gt;");
            break;
        case '"':
            put(inAttribute ? "&quot;" : "\"");
            break;
        case '\n':
            put(inAttribute ? "&#10;" : "\n");
            break;
        case '\r':
            put("&#13;");
            break;
        case '\t':
            put(inAttribute ? "&#9;" : "\t");
            break;
        default:
            put(c);
        }
    }
}
