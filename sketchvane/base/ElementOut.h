#pragma once

#include <QDomNode>
#include <QString>
#include <functional>

class QColor;
class QDomDocument;
class XmlTextWriter;
class SaveableObject;

// Where an element of a project file is being written: into a document or straight onto a
// stream, so that an owner lists its element once for both (SaveableObject::writeElement). An
// ElementOut made with a tag is a new child element; on a stream it starts at construction and
// ends when the object goes, so attributes come first, then children, each child an ElementOut
// of its own ended before the next. Numbers are written as the document writes them (17
// significant digits), so both ways give the same text for a value.
class ElementOut
{
public:
    // The place itself: children go onto the stream, or under the node.
    explicit ElementOut(XmlTextWriter& writer);
    ElementOut(QDomNode& parent, QDomDocument& document);
    // A new child element of `parent`.
    ElementOut(ElementOut& parent, const char* tag);
    ~ElementOut();
    ElementOut(const ElementOut&) = delete;
    ElementOut& operator=(const ElementOut&) = delete;

    // Names are ASCII literals.
    void attribute(const char* name, const QString& value);
    void attribute(const char* name, double value);
    void attribute(const char* name, int value);
    void attribute(const char* name, uint value);
    // A colour as "#rrggbb", lower-case (QColor::name).
    void colour(const char* name, const QColor& value);
    // A CDATA section holding the text, after the attributes.
    void cdata(const QString& text);
    // Writes the object's own element as a child, the way this place is written.
    void append(SaveableObject& child);
    // Writes what `write` writes at this place, from values copied before it was made: into a
    // document or a text made at once, now; on a stream that takes the text down, when the text
    // is made, possibly on another thread (XmlTextWriter::deferred).
    void deferred(std::function<void(ElementOut&)> write);

private:
    XmlTextWriter* writer = nullptr;
    QDomDocument* document = nullptr;
    QDomNode node;
    bool started = false;
};
