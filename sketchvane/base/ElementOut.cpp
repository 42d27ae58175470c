#include "sketchvane/base/ElementOut.h"

#include "sketchvane/base/SaveableObject.h"

#include <QDomDocument>
#include <QXmlStreamWriter>
#include <charconv>

namespace {

void copyNode(QXmlStreamWriter& writer, const QDomNode& node)
{
    if (node.isCDATASection()) {
        writer.writeCDATA(node.nodeValue());
    } else if (node.isText()) {
        writer.writeCharacters(node.nodeValue());
    } else if (node.isElement()) {
        writer.writeStartElement(node.nodeName());
        const QDomNamedNodeMap attributes = node.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            writer.writeAttribute(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            copyNode(writer, child);
        writer.writeEndElement();
    }
}

} // namespace

ElementOut::ElementOut(QXmlStreamWriter& writer) : writer(&writer)
{
}

ElementOut::ElementOut(QDomNode& parent, QDomDocument& document) : document(&document), node(parent)
{
}

ElementOut::ElementOut(ElementOut& parent, const QString& tag)
    : writer(parent.writer), document(parent.document), started(true)
{
    if (writer) {
        writer->writeStartElement(tag);
    } else {
        node = document->createElement(tag);
        parent.node.appendChild(node);
    }
}

ElementOut::~ElementOut()
{
    if (writer && started)
        writer->writeEndElement();
}

void ElementOut::attribute(const QString& name, const QString& value)
{
    if (writer)
        writer->writeAttribute(name, value);
    else
        node.toElement().setAttribute(name, value);
}

void ElementOut::attribute(const QString& name, double value)
{
    if (!writer) {
        node.toElement().setAttribute(name, value);
        return;
    }
    // %.17g, as the document writes a double, without the cost of QString::number.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
    writer->writeAttribute(name, QString::fromLatin1(text, int(end - text)));
}

void ElementOut::attribute(const QString& name, int value)
{
    if (writer)
        writer->writeAttribute(name, QString::number(value));
    else
        node.toElement().setAttribute(name, value);
}

void ElementOut::attribute(const QString& name, uint value)
{
    if (writer)
        writer->writeAttribute(name, QString::number(value));
    else
        node.toElement().setAttribute(name, value);
}

void ElementOut::append(SaveableObject& child)
{
    if (writer)
        child.writeXml(*writer);
    else
        child.getXML(node, *document);
}

void ElementOut::copyDocumentElements(SaveableObject& owner)
{
    if (!writer)
        return;
    QDomDocument scratch;
    QDomElement holder = scratch.createElement(QStringLiteral("holder"));
    scratch.appendChild(holder);
    owner.getXML(holder, scratch);
    for (QDomNode child = holder.firstChild(); !child.isNull(); child = child.nextSibling())
        copyNode(*writer, child);
}
