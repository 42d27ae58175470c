#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Writes XML text in blocks of about a mebibyte (so that a large text is never copied to grow),
// in the layout of the project file: UTF-8, every
// element on a line of its own indented one space per level, an element without content closed
// as "<tag/>", text and CDATA kept on the line of their element. Attribute values are escaped so
// that they read back unchanged (line breaks and tabs as character references). Much faster than
// a general XML writer: names are written as they are, numbers without passing through a string.
class XmlTextFormatter
{
public:
    // A new block is begun at an element's start once the current one holds this much.
    static constexpr int BlockBytes = 1024 * 1024;

    // Takes each block as soon as it is complete; may give back an empty block with room (one
    // it is done with) for the writer to write the next one into, instead of fresh memory.
    using BlockSink = std::function<QByteArray(QByteArray block)>;

    // The text begins with the prologue. With a sink, complete blocks go to it as they are done.
    explicit XmlTextFormatter(const QByteArray& prologue, BlockSink sink = {});

    // Names are ASCII; those given as C strings must outlive the writer (literals).
    void startElement(const char* tag);
    void startElement(const QString& tag);
    void attribute(const char* name, const QString& value);
    void attribute(const char* name, double value);
    void attribute(const char* name, qint64 value);
    // A colour as "#rrggbb", lower-case.
    void colour(const char* name, QRgb value);
    void attribute(const QString& name, const QString& value);
    void characters(const QString& text);
    void cdata(const QString& text);
    void endElement();
    // Ends every element still open and the last line; the text is then complete.
    void endDocument();
    // The text written (with a sink: what it has not been given), in its blocks; the writer is
    // then empty.
    std::vector<QByteArray> takeBlocks();

private:
    int usedBytes() const { return cursor ? int(cursor - out.constData()) : 0; }
    // Makes room for at least so many more bytes in the block.
    void makeRoom(int bytes);
    void put(char c)
    {
        if (cursor == limit)
            makeRoom(1);
        *cursor++ = c;
    }
    void put(const char* text, int length)
    {
        if (length <= 0)
            return; // an empty text may come as a null pointer
        if (limit - cursor < length)
            makeRoom(length);
        memcpy(cursor, text, size_t(length));
        cursor += length;
    }
    void put(const char* text) { put(text, int(strlen(text))); }
    void put(const QByteArray& text) { put(text.constData(), text.size()); }
    // The block written so far, cut to its length; a new one begins.
    QByteArray written();
    void closeStartTag();
    void newLine();
    void start(const char* tag, int length);
    // The name and '="', the value (already fit for an attribute) and '"'.
    void writeAttribute(const char* name, const char* value, int length);
    void appendEscaped(const QString& text, bool inAttribute);

    // A complete block to the sink or to the blocks kept.
    void completeBlock();

    BlockSink sink;
    std::vector<QByteArray> blocks;
    // The block being written, up to the cursor; room up to the limit.
    QByteArray out;
    char* cursor = nullptr;
    char* limit = nullptr;
    // The names of the elements open, innermost last.
    std::vector<std::string> open;
    bool inStartTag = false;
    bool hasChildElements = false;
    bool hasText = false;
};
