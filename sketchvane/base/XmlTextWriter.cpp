#include "sketchvane/base/XmlTextWriter.h"

#include "sketchvane/base/XmlTextFormatter.h"

XmlTextWriter::XmlTextWriter(const QByteArray& prologue) : prologue(prologue)
{
}

XmlTextWriter::Item& XmlTextWriter::add(Kind kind, const char* name)
{
    if (pieces.empty() || pieces.back().size() == PieceItems) {
        pieces.emplace_back();
        pieces.back().reserve(PieceItems);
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
    add(Kind::Start, tag);
}

void XmlTextWriter::startElement(const QString& tag)
{
    add(Kind::StartNamed).string = keep(tag);
}

void XmlTextWriter::attribute(const char* name, const QString& value)
{
    add(Kind::Text, name).string = keep(value);
}

void XmlTextWriter::attribute(const QString& name, const QString& value)
{
    Item& item = add(Kind::TextNamed);
    item.nameString = keep(name);
    item.string = keep(value);
}

void XmlTextWriter::attribute(const char* name, double value)
{
    add(Kind::Number, name).number = value;
}

void XmlTextWriter::attribute(const char* name, qint64 value)
{
    add(Kind::Integer, name).integer = value;
}

void XmlTextWriter::characters(const QString& text)
{
    add(Kind::Characters).string = keep(text);
}

void XmlTextWriter::cdata(const QString& text)
{
    add(Kind::CData).string = keep(text);
}

void XmlTextWriter::endElement()
{
    add(Kind::End);
}

void XmlTextWriter::endDocument()
{
    add(Kind::EndDocument);
}

std::vector<QByteArray> XmlTextWriter::takeBlocks()
{
    XmlTextFormatter text(prologue);
    for (std::vector<Item>& piece : pieces) {
        for (const Item& item : piece) {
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
            case Kind::Characters:
                text.characters(strings[size_t(item.string)]);
                break;
            case Kind::CData:
                text.cdata(strings[size_t(item.string)]);
                break;
            case Kind::End:
                text.endElement();
                break;
            case Kind::EndDocument:
                text.endDocument();
                break;
            }
        }
        piece = std::vector<Item>();
    }
    pieces.clear();
    strings.clear();
    return text.takeBlocks();
}
