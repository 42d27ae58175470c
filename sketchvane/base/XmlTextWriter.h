#pragma once

#include "sketchvane/base/XmlTextFormatter.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Takes down an XML text as plain values (tags, attribute names and values, text) and makes the
// text from them in takeBlocks(), in the layout of XmlTextFormatter. Taking it down is quick and
// keeps nothing of the objects written, so a large drawing is taken down on the thread that
// owns it, without holding that thread up, and its text is made on another one. Where the text
// is needed at once, the writer makes it directly instead, without the values in between.
class XmlTextWriter
{
public:
    enum class Mode { TakeDown, Direct };

    // The text begins with the prologue. The direct mode hands complete blocks to the sink as
    // they are made.
    explicit XmlTextWriter(const QByteArray& prologue, Mode mode = Mode::TakeDown,
                           XmlTextFormatter::BlockSink sink = {});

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
    // Elements taken down before by a writer of their own, which stays as it is and may be
    // shared: an owner whose elements did not change since gives what it took down then.
    void part(const std::shared_ptr<const XmlTextWriter>& taken);
    using Deferred = std::function<void(XmlTextWriter&)>;
    // What `write` writes, here: in the direct mode at once; else takeBlocks() calls it, on its
    // thread, with a writer making the text there. So an owner whose values are large hands over
    // cheap copies of them (implicitly shared) instead of taking them down item by item; `write`
    // holds nothing of the objects they came from, which may have changed or gone by then.
    void deferred(Deferred write);
    void endElement();
    // Ends every element still open and the last line; the text is then complete.
    void endDocument();
    // The text written, in blocks of XmlTextFormatter::BlockBytes; what was taken down is freed
    // while the text is made, and the writer is then empty. May run on any one thread. Text
    // taken down is made with the sink given here (the direct mode's is the one it was made
    // with): the blocks it does not take are returned. Once `stop` is set, making the text
    // ends where it stands and nothing is returned.
    std::vector<QByteArray> takeBlocks(XmlTextFormatter::BlockSink sink = {}, const std::atomic<bool>* stop = nullptr);
    // Whether the writer takes the text down (and parts are of use) rather than making it.
    bool takesDown() const { return !direct; }

private:
    enum class Kind : quint8 { Start, StartNamed, Text, TextNamed, Number, Integer, Colour, Characters, CData, Part, Deferred, End, EndDocument };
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
    // Items are kept in pieces that are never moved, so that taking down never copies them to
    // grow and making the text frees each piece once written.
    static constexpr size_t PieceItems = 65536;
    static constexpr size_t FirstPieceItems = 256;

    // A writer in the direct mode writing into the text another writer makes.
    explicit XmlTextWriter(XmlTextFormatter& text);

    Item& add(Kind kind, const char* name = nullptr);
    int keep(const QString& text);
    // Makes the text of what was taken down, or of one call of it.
    void replay(XmlTextFormatter& text) const;
    void replay(const Item& item, XmlTextFormatter& text) const;

    QByteArray prologue;
    // Set in the direct mode: the text made at once, the writer's own or another's.
    std::unique_ptr<XmlTextFormatter> ownText;
    XmlTextFormatter* direct = nullptr;
    std::vector<std::vector<Item>> pieces;
    std::vector<QString> strings;
    std::vector<std::shared_ptr<const XmlTextWriter>> parts;
    std::vector<Deferred> deferredWrites;
};
