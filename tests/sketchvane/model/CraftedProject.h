#pragma once

// Project files that hold gigabytes of text in a few megabytes, made in milliseconds: the text is
// a beginning, one block repeated many times and an end, packed as the program packs a project
// (the length of the text as four big-endian bytes, then one zlib stream at the default level).
// The block is deflated once, ended on a byte boundary without reference to what came before it
// (a full flush), so that its bytes may simply follow each other; the stream's check value is
// combined from the pieces'. Pictures of a few pixels that carry megabytes the reader passes over,
// and blank pictures of a hundred million pixels, are made as quickly.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <zlib.h>

namespace CraftedProject {

// The text deflated without a zlib header, ended on a byte boundary with nothing after it
// referring to it, or ending the stream when `last`.
inline QByteArray deflated(const QByteArray& text, bool last)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(text.size()))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
    out.resize(out.size() - int(stream.avail_out));
    deflateEnd(&stream);
    return out;
}

// The bytes of a project file whose text is `head`, `block` `repeats` times, then `tail`.
inline QByteArray pack(const QByteArray& head, const QByteArray& block, qint64 repeats, const QByteArray& tail)
{
    const auto checkOf = [](const QByteArray& text) {
        return adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size()));
    };
    const QByteArray blockBytes = deflated(block, false);
    const uLong blockCheck = checkOf(block);
    uLong check = checkOf(head);
    for (qint64 i = 0; i < repeats; ++i)
        check = adler32_combine(check, blockCheck, z_off_t(block.size()));
    check = adler32_combine(check, checkOf(tail), z_off_t(tail.size()));
    const quint64 length = quint64(head.size()) + quint64(block.size()) * quint64(repeats) + quint64(tail.size());
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(quint32(length), bytes.data());
    // The zlib header of the default level.
    bytes += "\x78\x9c";
    bytes += deflated(head, false);
    bytes += blockBytes.repeated(int(repeats));
    bytes += deflated(tail, true);
    QByteArray trailer(4, Qt::Uninitialized);
    qToBigEndian(quint32(check), trailer.data());
    return bytes + trailer;
}

// A PNG file of a few pixels, in the format given, and one that carries `padding` bytes more in
// private chunks that a reader passes over (each below what the reader takes of one chunk).
inline QByteArray pngFile(int width, int height, QImage::Format format, int padding = 0)
{
    QImage image(width, height, format);
    image.fill(0);
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    image.save(&file, "PNG");
    // After the signature (8 bytes) and the header chunk (25 bytes).
    QByteArray chunks;
    for (int left = padding; left > 0;) {
        const int length = std::min(left, 4 * 1024 * 1024);
        left -= length;
        QByteArray chunk = QByteArray("prVt") + QByteArray(length, '\0');
        QByteArray head(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(length), head.data());
        QByteArray check(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))),
                              check.data());
        chunks += head + chunk + check;
    }
    return bytes.insert(33, chunks);
}

// A PNG file of width × height blank pixels (all bytes zero) of the bit depth and colour type
// given (6: RGBA, 0: grey), made in milliseconds however many pixels it has: its rows are one
// deflated row repeated, as `pack` repeats a block.
inline QByteArray blankPng(int width, int height, int bitDepth, int colourType)
{
    const int channels = colourType == 6 ? 4 : 1;
    const QByteArray row(1 + int((qint64(width) * channels * bitDepth + 7) / 8), '\0');
    const auto chunk = [](const QByteArray& type, const QByteArray& data) -> QByteArray {
        QByteArray length(4, Qt::Uninitialized);
        qToBigEndian(quint32(data.size()), length.data());
        const QByteArray body = type + data;
        QByteArray check(4, Qt::Uninitialized);
        qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), check.data());
        return length + body + check;
    };
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = char(bitDepth);
    header[9] = char(colourType);
    // The zlib stream of the rows: `pack` without its length, less the last row, which ends it.
    const QByteArray packed = pack(QByteArray(), row, height - 1, row);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed.mid(4)) + chunk("IEND", QByteArray());
}

} // namespace CraftedProject
