#include "sketchvane/model/ProjectFile.h"

#include "sketchvane/base/XmlReader.h"
#include "sketchvane/model/ProjectPacker.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <zlib.h>

namespace {

const int LengthHeaderBytes = 4;
// Unpacked in pieces of this size, so that the text grows only as far as the stream really goes.
const int InflateChunkBytes = 256 * 1024;

} // namespace

bool ProjectFile::unpack(const QByteArray& bytes, QByteArray* text, QString* reason)
{
    if (bytes.size() <= LengthHeaderBytes) {
        *reason = tr("the file is too short to be a project");
        return false;
    }
    const quint32 declared = qFromBigEndian<quint32>(bytes.constData());
    if (declared > MaxDocumentBytes) {
        *reason = tr("it declares %1 MB of text, more than the %2 MB a project may hold")
                      .arg(declared / (1024 * 1024))
                      .arg(MaxDocumentBytes / (1024 * 1024));
        return false;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        *reason = tr("out of memory");
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData() + LengthHeaderBytes));
    stream.avail_in = uInt(bytes.size() - LengthHeaderBytes);
    QByteArray out;
    // Room for the whole text at once, so that it is never copied to grow: the declared length,
    // but no more than the packed bytes can unpack to (zlib packs at most 1032 to 1).
    out.reserve(int(qMin<quint64>(declared, quint64(stream.avail_in) * 1032u) + 1));
    int status = Z_OK;
    // The text may not grow past the declared length: a stream that would unpack further is
    // stopped at the first piece beyond it.
    while (status == Z_OK && quint64(out.size()) <= declared) {
        const int used = out.size();
        out.resize(used + int(qMin<quint64>(InflateChunkBytes, quint64(declared) - quint64(used) + 1)));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = uInt(out.size() - used);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - int(stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the input ended before the stream did
    }
    inflateEnd(&stream);
    if (quint64(out.size()) > declared) {
        *reason = tr("it unpacks to more text than the %1 bytes it declares").arg(declared);
        return false;
    }
    if (status != Z_STREAM_END) {
        *reason = status == Z_BUF_ERROR ? tr("it is cut short") : tr("its packed data is damaged");
        return false;
    }
    if (quint64(out.size()) != declared) {
        *reason = tr("it unpacks to %1 bytes, not the %2 it declares").arg(out.size()).arg(declared);
        return false;
    }
    *text = std::move(out);
    return true;
}

QString ProjectFile::reasonOf(const XmlReader& reader)
{
    if (reader.nestedTooDeep())
        return tr("its elements nest deeper than %1 levels (line %2)").arg(MaxDepth).arg(reader.lineNumber());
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
    XmlReader reader(text, MaxDepth);
    if (!enterRoot(reader, reason))
        return false;
    reader.skip();
    return finishReading(reader, reason);
}

bool ProjectFile::readText(const QString& path, QByteArray* text, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    // A packed text at most as long as the largest document (zlib never grows text by more than
    // a few bytes per 16 KB), so the file itself is capped before it is read.
    if (file.size() > qint64(MaxDocumentBytes) + qint64(MaxDocumentBytes / 1024)) {
        *reason = tr("the file is larger than any project");
        return false;
    }
    return unpack(file.readAll(), text, reason);
}

bool ProjectFile::read(const QString& path, QByteArray* text, QString* reason)
{
    return readText(path, text, reason) && checkStructure(*text, reason);
}

QByteArray ProjectFile::pack(const std::vector<QByteArray>& blocks)
{
    ProjectPacker packer;
    for (const QByteArray& block : blocks)
        packer.add(block);
    return packer.finish();
}

bool ProjectFile::write(const QString& path, const QByteArray& packed)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(packed);
    return file.commit();
}
