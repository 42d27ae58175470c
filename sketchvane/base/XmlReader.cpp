#include "sketchvane/base/XmlReader.h"

XmlReader::XmlReader(const QByteArray& text) : reader(text)
{
}

bool XmlReader::nextChild()
{
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            return false;
        default:
            break;
        }
    }
    return false;
}

void XmlReader::skip()
{
    reader.skipCurrentElement();
}

QDomDocument XmlReader::element()
{
    QDomDocument document;
    QDomElement current = document.createElement(QStringLiteral("holder"));
    document.appendChild(current);
    int depth = 0;
    do {
        if (reader.isStartElement()) {
            QDomElement child = document.createElement(reader.name().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                child.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            current.appendChild(child);
            current = child;
            ++depth;
        } else if (reader.isEndElement()) {
            current = current.parentNode().toElement();
            --depth;
        } else if (reader.isCDATA()) {
            current.appendChild(document.createCDATASection(reader.text().toString()));
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            current.appendChild(document.createTextNode(reader.text().toString()));
        }
    } while (depth > 0 && !reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid);
    return document;
}
