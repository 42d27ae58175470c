#include "sketchvane/base/XmlTextFormatter.h"

#include <charconv>

XmlTextFormatter::XmlTextFormatter(const QByteArray& prologue, BlockSink sink) : sink(std::move(sink)), out(prologue)
{
}

void XmlTextFormatter::completeBlock()
{
    if (sink)
        sink(out);
    else
        blocks.push_back(std::move(out));
    out = QByteArray();
}

std::vector<QByteArray> XmlTextFormatter::takeBlocks()
{
    blocks.push_back(std::move(out));
    out = QByteArray();
    return std::move(blocks);
}

void XmlTextFormatter::closeStartTag()
{
    if (inStartTag) {
        out += '>';
        inStartTag = false;
    }
}

void XmlTextFormatter::newLine()
{
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += '\n';
    out.append(int(open.size()), ' ');
}

void XmlTextFormatter::startElement(const char* tag)
{
    start(QByteArray::fromRawData(tag, int(qstrlen(tag))));
}

void XmlTextFormatter::startElement(const QString& tag)
{
    start(tag.toUtf8());
}

void XmlTextFormatter::start(QByteArray tag)
{
    closeStartTag();
    newLine();
    if (out.size() >= BlockBytes) {
        completeBlock();
        out.reserve(BlockBytes + BlockBytes / 8);
    }
    out += '<';
    out += tag;
    open.push_back(std::move(tag));
    inStartTag = true;
    hasChildElements = false;
    hasText = false;
}

void XmlTextFormatter::writeAttribute(const char* name, const char* value, int length)
{
    out += ' ';
    out += name;
    out += "=\"";
    out.append(value, length);
    out += '"';
}

void XmlTextFormatter::attribute(const char* name, const QString& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(value, true);
    out += '"';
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
    out += "<![CDATA[";
    out += text.toUtf8();
    out += "]]>";
    hasText = true;
}

void XmlTextFormatter::endElement()
{
    const QByteArray name = std::move(open.back());
    open.pop_back();
    if (inStartTag) {
        out += "/>";
        inStartTag = false;
    } else {
        if (hasChildElements && !hasText)
            newLine();
        out += "</";
        out += name;
        out += '>';
    }
    // The parent now has a child element, and its end tag goes on a line of its own.
    hasChildElements = true;
    hasText = false;
}

void XmlTextFormatter::endDocument()
{
    while (!open.empty())
        endElement();
    out += '\n';
}

void XmlTextFormatter::appendEscaped(const QString& text, bool inAttribute)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += inAttribute ? "&quot;" : "\"";
            break;
        case '\n':
            out += inAttribute ? "&#10;" : "\n";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += inAttribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
        }
    }
}
