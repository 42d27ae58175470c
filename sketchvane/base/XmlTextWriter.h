#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Takes down an XML text as plain values (tags, attribute names and values, text) and makes the
// text from them in takeBlocks(), in the layout of XmlTextFormatter. Taking it down is quick and
// keeps nothing of the objects written, so a large drawing is taken down on the thread that
// owns it, without holding that thread up, and its text is made on another one.
class XmlTextWriter
{
public:
    // The text begins with the prologue.
    explicit XmlTextWriter(const QByteArray& prologue);

    // Names are ASCII; those given as C strings must outlive the writer (literals).
    void startElement(const char* tag);
    void startElement(const QString& tag);
    void attribute(const char* name, const QString& value);
    void attribute(const char* name, double value);
    void attribute(const char* name, qint64 value);
    void attribute(const QString& name, const QString& value);
    void characters(const QString& text);
    void cdata(const QString& text);
    void endElement();
    // Ends every element still open and the last line; the text is then complete.
    void endDocument();
    // The text written, in blocks of XmlTextFormatter::BlockBytes; what was taken down is freed
    // while the text is made, and the writer is then empty. May run on any one thread.
    std::vector<QByteArray> takeBlocks();

private:
    enum class Kind : quint8 { Start, StartNamed, Text, TextNamed, Number, Integer, Characters, CData, End, EndDocument };
    // One call taken down: `name` is a literal; strings are indices into `strings`.
    struct Item
    {
        Kind kind;
        int string;
        const char* name;
        union {
            double number;
            qint64 integer;
            int nameString;
        };
    };
    // Items are kept in pieces of a fixed size, so that taking down never copies them to grow
    // and making the text frees each piece once written.
    static constexpr size_t PieceItems = 65536;

    Item& add(Kind kind, const char* name = nullptr);
    int keep(const QString& text);

    QByteArray prologue;
    std::vector<std::vector<Item>> pieces;
    std::vector<QString> strings;
};
