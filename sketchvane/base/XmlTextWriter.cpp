/*
 * Either passes XML calls straight to an XmlTextFormatter or records them as small items,
 * depending on whether `direct` is set. Recorded items hold indices into separate lists of
 * strings, shared parts and deferred functions. takeBlocks goes through the items in order, and
 * replay turns them into the formatter calls the direct mode would have made. Those lists
 * therefore have to live until the last item is replayed.
 */
#include "sketchvane/base/XmlTextWriter.h"

#include <algorithm>

// The sink is used here in the direct mode alone; a recording writer gets its sink in takeBlocks.
// `direct` reads ownText, which the class declares before it and so initialises first.
XmlTextWriter::XmlTextWriter(const QByteArray& prologue, Mode mode, XmlTextFormatter::BlockSink sink)
    : prologue(prologue),
      ownText(mode == Mode::Direct ? std::make_unique<XmlTextFormatter>(prologue, std::move(sink)) : nullptr),
      direct(ownText.get())
{
}

// Borrows the formatter, which must outlive this writer; ownText stays null.
XmlTextWriter::XmlTextWriter(XmlTextFormatter& text) : direct(&text)
{
}

XmlTextWriter::Item& XmlTextWriter::add(Kind kind, const char* name)
{
    // A piece is filled up to its reserved capacity and no further, so its items never move. The
    // sizes asked for start at 256 and double up to 65536.
    if (pieces.empty() || pieces.back().size() == pieces.back().capacity()) {
        // Small writers (one graph) stay small: each piece twice the one before, up to the most.
        const size_t items = pieces.empty() ? FirstPieceItems : std::min(2 * pieces.back().capacity(), PieceItems);
        pieces.emplace_back();
        pieces.back().reserve(items);
    }
    Item& item = pieces.back().emplace_back();
    item.kind = kind;
    item.name = name;
    return item;
}

int XmlTextWriter::keep(const QString& text)
{
    strings.push_back(text);
    return int(strings.size() - 1);
}

void XmlTextWriter::startElement(const char* tag)
{
    if (direct)
        direct->startElement(tag);
    else
        add(Kind::Start, tag);
}

void XmlTextWriter::startElement(const QString& tag)
{
    if (direct)
        direct->startElement(tag);
    else
        add(Kind::StartNamed).string = keep(tag);
}

void XmlTextWriter::attribute(const char* name, const QString& value)
{
    if (direct)
        direct->attribute(name, value);
    else
        add(Kind::Text, name).string = keep(value);
}

void XmlTextWriter::attribute(const QString& name, const QString& value)
{
    if (direct) {
        direct->attribute(name, value);
        return;
    }
    // The reference stays valid across both keep calls, as they touch the strings and not the
    // pieces.
    Item& item = add(Kind::TextNamed);
    item.nameString = keep(name);
    item.string = keep(value);
}

void XmlTextWriter::attribute(const char* name, double value)
{
    if (direct)
        direct->attribute(name, value);
    else
        add(Kind::Number, name).number = value;
}

void XmlTextWriter::attribute(const char* name, qint64 value)
{
    if (direct)
        direct->attribute(name, value);
    else
        add(Kind::Integer, name).integer = value;
}

void XmlTextWriter::colour(const char* name, QRgb value)
{
    // The 32 bits of a QRgb fit the integer unchanged, and replay casts them back.
    if (direct)
        direct->colour(name, value);
    else
        add(Kind::Colour, name).integer = value;
}

void XmlTextWriter::characters(const QString& text)
{
    if (direct)
        direct->characters(text);
    else
        add(Kind::Characters).string = keep(text);
}

void XmlTextWriter::cdata(const QString& text)
{
    if (direct)
        direct->cdata(text);
    else
        add(Kind::CData).string = keep(text);
}

void XmlTextWriter::part(const std::shared_ptr<const XmlTextWriter>& taken)
{
    // Replaying leaves out the prologue of `taken`. A writer in the direct mode, or one already
    // emptied by takeBlocks, has no items and adds nothing here.
    if (direct) {
        taken->replay(*direct);
        return;
    }
    add(Kind::Part).integer = qint64(parts.size());
    parts.push_back(taken);
}

void XmlTextWriter::deferred(Deferred write)
{
    if (direct) {
        write(*this);
        return;
    }
    // The size before the push is the index the function is about to get.
    add(Kind::Deferred).integer = qint64(deferredWrites.size());
    deferredWrites.push_back(std::move(write));
}

void XmlTextWriter::endElement()
{
    if (direct)
        direct->endElement();
    else
        add(Kind::End);
}

void XmlTextWriter::endDocument()
{
    if (direct)
        direct->endDocument();
    else
        add(Kind::EndDocument);
}

std::vector<QByteArray> XmlTextWriter::takeBlocks(XmlTextFormatter::BlockSink sink, const std::atomic<bool>* stop)
{
    // The direct mode uses neither the sink nor `stop` given here.
    if (direct)
        return direct->takeBlocks();
    XmlTextFormatter text(prologue, std::move(sink));
    for (std::vector<Item>& piece : pieces) {
        for (const Item& item : piece) {
            // The break leaves the inner loop; the outer one goes on freeing the remaining pieces
            // without writing them. A part or deferred write, once begun, runs to its end, since
            // the flag is looked at between items of this writer.
            if (stop && stop->load(std::memory_order_relaxed))
                break;
            replay(item, text);
            // What the write held is let go as soon as it is written.
            if (item.kind == Kind::Deferred)
                deferredWrites[size_t(item.integer)] = nullptr;
        }
        piece = std::vector<Item>();
    }
    pieces.clear();
    strings.clear();
    parts.clear();
    deferredWrites.clear();
    // The text may have broken off anywhere, so its rest is dropped; blocks the sink already took
    // stay with it.
    if (stop && stop->load(std::memory_order_relaxed))
        return {};
    return text.takeBlocks();
}

// Changes nothing in the writer, so one shared part can be replayed into several texts.
void XmlTextWriter::replay(XmlTextFormatter& text) const
{
    for (const std::vector<Item>& piece : pieces)
        for (const Item& item : piece)
            replay(item, text);
}

void XmlTextWriter::replay(const Item& item, XmlTextFormatter& text) const
{
    switch (item.kind) {
    case Kind::Start:
        text.startElement(item.name);
        break;
    case Kind::StartNamed:
        text.startElement(strings[size_t(item.string)]);
        break;
    case Kind::Text:
        text.attribute(item.name, strings[size_t(item.string)]);
        break;
    case Kind::TextNamed:
        text.attribute(strings[size_t(item.nameString)], strings[size_t(item.string)]);
        break;
    case Kind::Number:
        text.attribute(item.name, item.number);
        break;
    case Kind::Integer:
        text.attribute(item.name, item.integer);
        break;
    case Kind::Colour:
        text.colour(item.name, QRgb(item.integer));
        break;
    case Kind::Characters:
        text.characters(strings[size_t(item.string)]);
        break;
    case Kind::CData:
        text.cdata(strings[size_t(item.string)]);
        break;
    case Kind::Part:
        parts[size_t(item.integer)]->replay(text);
        break;
    case Kind::Deferred: {
        // A direct writer on the same formatter, so parts and deferred writes made inside go out
        // at once, at this place in the text.
        XmlTextWriter here(text);
        deferredWrites[size_t(item.integer)](here);
        break;
    }
    case Kind::End:
        text.endElement();
        break;
    case Kind::EndDocument:
        text.endDocument();
        break;
    }
}
