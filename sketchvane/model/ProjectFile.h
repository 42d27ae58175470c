#pragma once

#include "sketchvane/base/XmlLimits.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <vector>

class XmlReader;

// The bytes of a project file (".qxdraw"): the length of the document text as four big-endian
// bytes, then the text as one zlib stream (the framing of qCompress). Reading trusts nothing in
// the file: the length is checked against what the packed bytes can hold before anything is
// unpacked, the unpacked text is checked against the length while it is unpacked, and the XML is
// read in parts, as the text is unpacked, by a non-recursive reader that holds a bounded amount
// of it at once (see XmlReader) and refuses elements nested deeper than MaxDepth and tags longer
// than MaxTagBytes, so that no file can exhaust memory or the stack; whatever the program
// writes, it reads. Every refusal comes with a reason the user can read.
class ProjectFile
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFile)
public:
    // The root element and document type of every project.
    static constexpr char DocumentType[] = "VantrellDrawFile";
    // The largest project file: what is read at once.
    static constexpr int MaxFileBytes = 0x7fffffff - 64 * 1024 * 1024;
    // Deeper than any project the program writes (about ten levels), shallow enough for the
    // recursive document builder.
    static constexpr int MaxDepth = 64;
    // Longer than any tag of a project: its values are numbers, colours and names typed into
    // a field (at most 32767 characters).
    static constexpr int MaxTagBytes = 1024 * 1024;
    // What a reader of a project refuses.
    static constexpr XmlLimits Limits{MaxDepth, MaxTagBytes};

    // The document text of the file, well-formed XML with the root element "VantrellDrawFile"
    // nested at most MaxDepth deep; false and the reason when the file cannot be read, is too
    // large to be held at once, is damaged or cut short, does not parse, nests too deep or is no
    // project.
    static bool read(const QString& path, QByteArray* text, QString* reason);
    // The packed bytes of the file; false and the reason when it cannot be read or is larger
    // than MaxFileBytes.
    static bool readBytes(const QString& path, QByteArray* bytes, QString* reason);
    // Moves the reader, made with Limits, into the root element; false and the
    // reason when the text breaks before it or the root is not "VantrellDrawFile".
    static bool enterRoot(XmlReader& reader, QString* reason);
    // Reads on from the root's end, or from where reading the root's children stopped, to the end
    // of the text; false and the reason when the text is not sound XML or goes beyond Limits.
    static bool finishReading(XmlReader& reader, QString* reason);
    // The unpacked text of the file's bytes; false and the reason when they are not a whole
    // zlib stream of the length they declare, or the text is longer than MaxFileBytes.
    static bool unpack(const QByteArray& bytes, QByteArray* text, QString* reason);
    // The bytes of a project file holding the text given in blocks (one after the other): its
    // length, then one zlib stream at the default level, the blocks deflated on all processors
    // (ProjectPacker).
    static QByteArray pack(const std::vector<QByteArray>& blocks);
    // Writes the packed bytes whole or not at all (the old file stays until the new one is
    // complete); a file that holds these bytes already is left untouched. False when the file
    // cannot be written.
    static bool write(const QString& path, const QByteArray& packed);

private:
    // Whether the text is well-formed XML nested at most MaxDepth deep with the project's root
    // element; else the reason.
    static bool checkStructure(const QByteArray& text, QString* reason);
    // The reason for the reader's error.
    static QString reasonOf(const XmlReader& reader);
    // Whether the file holds these bytes.
    static bool holds(const QString& path, const QByteArray& bytes);
};
