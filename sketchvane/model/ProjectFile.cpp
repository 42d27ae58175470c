/*
 * Turns a project file on disk into checked XML text, and blocks of text back into such a file.
 * Reading runs as a chain, file bytes to unpacked text to a full parse, and the first step that
 * fails sets the reason. A reader passes through enterRoot() before finishReading(), which gives
 * the verdict on the rest. Packing and writing are separate steps, and the packed bytes are
 * compared with the file before it is replaced.
 */
#include "sketchvane/model/ProjectFile.h"

#include "sketchvane/base/XmlReader.h"
#include "sketchvane/model/ProjectPacker.h"
#include "sketchvane/model/ProjectUnpacker.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

bool ProjectFile::unpack(const QByteArray& bytes, QByteArray* text, QString* reason)
{
    ProjectUnpacker unpacker(bytes);
    // The length it declares is that of the text modulo 4 GiB, and the packed bytes may hold more
    // than that: the text is refused once it grows too long.
    const auto tooLong = [reason] {
        *reason = tr("its text is too long to be held at once");
        return false;
    };
    // Also keeps the int conversion and the + 1 below in range: the limit is 2147483647 - 67108864
    // = 2080374783.
    if (unpacker.declaredBytes() > quint64(MaxFileBytes))
        return tooLong();
    QByteArray out;
    // Room for the text it declares, so that it is never copied to grow.
    out.reserve(int(unpacker.declaredBytes()) + 1);
    for (QByteArray piece = unpacker.next(); !piece.isEmpty(); piece = unpacker.next()) {
        // Subtracting avoids an int overflow that adding the sizes could cause. With 2080374000
        // bytes held there is room for 783, so a piece of 1000 is refused.
        if (piece.size() > MaxFileBytes - out.size())
            return tooLong();
        out += piece;
    }
    // An empty piece only ends the loop; this decides whether the text is complete. Until then the
    // caller's text stays untouched.
    if (!unpacker.whole(reason))
        return false;
    *text = std::move(out);
    return true;
}

QString ProjectFile::reasonOf(const XmlReader& reader)
{
    switch (reader.limitExceeded()) {
    case XmlLimit::Depth:
        return tr("its elements nest deeper than %1 levels (line %2)").arg(MaxDepth).arg(reader.lineNumber());
    case XmlLimit::Tag:
        return tr("it holds a tag or comment of more than %1 MB, longer than any project holds (line %2)")
            .arg(MaxTagBytes / (1024 * 1024))
            .arg(reader.lineNumber());
    case XmlLimit::Names:
        return tr("its elements and attributes bear more different names than any project (line %1)")
            .arg(reader.lineNumber());
    case XmlLimit::None:
        break;
    }
    // The error text goes in last, so a percent sign in it is not taken for a place marker.
    return tr("its text is not valid XML (line %1: %2)").arg(reader.lineNumber()).arg(reader.errorString());
}

bool ProjectFile::enterRoot(XmlReader& reader, QString* reason)
{
    if (!reader.nextChild()) {
        *reason = reasonOf(reader);
        return false;
    }
    if (reader.name() != QLatin1String(DocumentType)) {
        *reason = tr("it is not a project: its root element is not %1").arg(QLatin1String(DocumentType));
        return false;
    }
    return true;
}

bool ProjectFile::finishReading(XmlReader& reader, QString* reason)
{
    XmlReader::Token token = reader.readNext();
    while (token != XmlReader::Token::EndDocument && token != XmlReader::Token::Invalid)
        token = reader.readNext();
    if (token == XmlReader::Token::Invalid) {
        *reason = reasonOf(reader);
        return false;
    }
    return true;
}

bool ProjectFile::checkStructure(const QByteArray& text, QString* reason)
{
    XmlReader reader(text, Limits);
    if (!enterRoot(reader, reason))
        return false;
    reader.skip();
    return finishReading(reader, reason);
}

bool ProjectFile::readBytes(const QString& path, QByteArray* bytes, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (file.size() > qint64(MaxFileBytes)) {
        *reason = tr("the file is larger than any project");
        return false;
    }
    *bytes = file.readAll();
    return true;
}

bool ProjectFile::read(const QString& path, QByteArray* text, QString* reason)
{
    QByteArray bytes;
    // The order matters: checkStructure() parses what unpack() has stored. If it refuses, the text
    // is already filled, so callers must go by the result.
    return readBytes(path, &bytes, reason) && unpack(bytes, text, reason) && checkStructure(*text, reason);
}

QByteArray ProjectFile::pack(const std::vector<QByteArray>& blocks)
{
    ProjectPacker packer;
    for (const QByteArray& block : blocks)
        packer.add(block);
    return packer.finish();
}

bool ProjectFile::holds(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    const qint64 Chunk = 1024 * 1024;
    qint64 at = 0;
    while (at < bytes.size()) {
        const QByteArray read = file.read(Chunk);
        // An empty read before the end means failure; without this test the loop would never
        // advance.
        if (read.isEmpty() || memcmp(read.constData(), bytes.constData() + at, size_t(read.size())) != 0)
            return false;
        at += read.size();
    }
    return true;
}

bool ProjectFile::write(const QString& path, const QByteArray& packed)
{
    if (holds(path, packed))
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no test here: commit() returns false after a failed write.
    file.write(packed);
    return file.commit();
}
