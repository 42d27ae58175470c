#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QXmlStreamReader>

// Reads a project file's text element by element, for owners that read their element straight
// from the text. The text must have been checked as well-formed and shallow (ProjectFile) before:
// the reader keeps no document of the whole and never recurses.
class XmlReader
{
public:
    explicit XmlReader(const QByteArray& text);

    // Moves into the next child element of the element the reader is in; false at that
    // element's end. A child moved into is either read to its end (nextChild until false) or
    // skipped.
    bool nextChild();
    void skip();
    QStringRef name() const { return reader.name(); }
    QXmlStreamAttributes attributes() const { return reader.attributes(); }
    // The element the reader is in, read to its end, as the only child of the root of a
    // document of its own: for owners that read their element from a document.
    QDomDocument element();

private:
    QXmlStreamReader reader;
};
