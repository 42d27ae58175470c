/*
 * Each call goes one of two ways, chosen by whether a writer is set: onto the stream, or into the
 * node of the document. A child takes over its parent's writer and document, so the choice made
 * for the outermost place holds for everything below it. On a stream the destructor ends the
 * element, so the lifetimes of these objects must nest as the elements do. In a document the child
 * is attached at construction and its end needs no step.
 */
#include "sketchvane/base/ElementOut.h"

#include "sketchvane/base/SaveableObject.h"

#include "sketchvane/base/XmlTextWriter.h"

#include <QColor>
#include <QDomDocument>

ElementOut::ElementOut(XmlTextWriter& writer) : writer(&writer)
{
}

ElementOut::ElementOut(QDomNode& parent, QDomDocument& document) : document(&document), node(parent)
{
}

ElementOut::ElementOut(ElementOut& parent, const char* tag)
    : writer(parent.writer), document(parent.document), started(true)
{
    if (writer) {
        writer->startElement(tag);
    } else {
        node = document->createElement(QLatin1String(tag));
        parent.node.appendChild(node);
    }
}

ElementOut::~ElementOut()
{
    // A place made from a writer alone has started no element; ending one here would close the
    // element around it.
    if (writer && started)
        writer->endElement();
}

void ElementOut::attribute(const char* name, const QString& value)
{
    if (writer)
        writer->attribute(name, value);
    else
        node.toElement().setAttribute(QLatin1String(name), value);
}

void ElementOut::attribute(const char* name, double value)
{
    if (writer)
        writer->attribute(name, value);
    else
        node.toElement().setAttribute(QLatin1String(name), value);
}

void ElementOut::attribute(const char* name, int value)
{
    if (writer)
        writer->attribute(name, qint64(value));
    else
        node.toElement().setAttribute(QLatin1String(name), value);
}

void ElementOut::attribute(const char* name, uint value)
{
    // A qint64 holds every uint: 4000000000 stays positive, where an int could not hold it.
    if (writer)
        writer->attribute(name, qint64(value));
    else
        node.toElement().setAttribute(QLatin1String(name), value);
}

void ElementOut::colour(const char* name, const QColor& value)
{
    if (writer)
        writer->colour(name, value.rgb());
    else
        node.toElement().setAttribute(QLatin1String(name), value.name());
}

void ElementOut::cdata(const QString& text)
{
    if (writer)
        writer->cdata(text);
    else
        node.appendChild(document->createCDATASection(text));
}

void ElementOut::append(SaveableObject& child)
{
    if (writer)
        child.writeXml(*writer);
    else
        child.getXML(node, *document);
}

void ElementOut::deferred(std::function<void(ElementOut&)> write)
{
    if (!writer) {
        write(*this);
        return;
    }
    // The callback owns `write` and makes a place of its own, since it may run after this one is
    // gone.
    writer->deferred([write = std::move(write)](XmlTextWriter& text) {
        ElementOut place(text);
        write(place);
    });
}
