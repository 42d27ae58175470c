#include "sketchvane/model/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The value of a Base64 character; -1 for one passed over as Qt's decoding passes it over (the
// padding and line breaks or blanks); -2 for one that no Base64 text holds.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    switch (c) {
    case '+':
        return 62;
    case '/':
        return 63;
    case '=':
    case ' ':
    case '\t':
    case '\n':
    case '\r':
        return -1;
    default:
        return -2;
    }
}

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

QString PictureDecoder::Budget::exceeded(qint64 encodedBytes, qint64 pictureSize, const QString& name) const
{
    if (encoded + encodedBytes > MaxProjectEncodedBytes)
        return tr("with the picture %1 the pictures of the project hold more than %2 MB of data together")
            .arg(name, megabytes(MaxProjectEncodedBytes));
    if (pixels + pictureSize > MaxPixels)
        return tr("with the picture %1 the pictures of the project have more than %2 million pixels together")
            .arg(name)
            .arg(MaxPixels / 1000000);
    return QString();
}

PictureDecoder::PictureDecoder(const QString& name, Budget* budget) : name(name), budget(budget)
{
}

bool PictureDecoder::refuse(const QString& why)
{
    if (refusal.isEmpty())
        refusal = why;
    if (budget)
        budget->refused = true;
    text.clear();
    fileBytes.clear();
    return false;
}

bool PictureDecoder::add(const char* piece, size_t length)
{
    if (!refusal.isEmpty())
        return false;
    if (length > size_t(MaxEncodedBytes - text.size()))
        return refuse(tr("the data of the picture %1 is longer than %2 MB, more than any picture's")
                          .arg(name, megabytes(MaxEncodedBytes)));
    if (budget) {
        const QString over = budget->exceeded(text.size() + qint64(length), 0, name);
        if (!over.isEmpty())
            return refuse(over);
    }
    // Long data gets the room of the longest at once, so that it is never copied to grow: room
    // not written is only address space, not memory.
    if (text.isEmpty() && length >= LongPieceBytes) {
        text.reserve(MaxEncodedBytes);
        fileBytes.reserve(MaxFileBytes + 3);
    }
    text.append(piece, int(length));
    // Decoded as Qt decodes a whole text, four characters to three bytes, carried over the
    // pieces' ends.
    const int from = fileBytes.size();
    fileBytes.resize(from + int(length / 4 * 3 + 3));
    char* out = fileBytes.data() + from;
    for (size_t i = 0; i < length; ++i) {
        const int value = base64Value(piece[i]);
        if (value == -2)
            return refuse(tr("the data of the picture %1 is not Base64 text").arg(name));
        if (value < 0)
            continue;
        bits = (bits << 6) | quint32(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            *out++ = char(bits >> bitCount);
            bits &= (1u << bitCount) - 1;
        }
    }
    fileBytes.resize(int(out - fileBytes.constData()));
    if (!headerChecked && fileBytes.size() >= HeaderBytes) {
        headerChecked = true;
        if (!looksLikePicture())
            return refuse(tr("the data of the picture %1 is no picture file").arg(name));
    }
    return true;
}

bool PictureDecoder::looksLikePicture() const
{
    QBuffer header;
    header.setData(fileBytes.left(HeaderBytes));
    header.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&header).isEmpty();
}

bool PictureDecoder::finish()
{
    if (!refusal.isEmpty())
        return false;
    if (fileBytes.isEmpty()) {
        decoded = QImage();
        return true;
    }
    if (!headerChecked && !looksLikePicture())
        return refuse(tr("the data of the picture %1 is no picture file").arg(name));
    const qint64 pixels = pixelsOf(fileBytes);
    if (budget) {
        const QString over = budget->exceeded(text.size(), pixels, name);
        if (!over.isEmpty())
            return refuse(over);
    }
    QSize size;
    QString error;
    decoded = decode(fileBytes, &size, &error);
    fileBytes.clear();
    if (decoded.isNull() && error.isEmpty())
        return refuse(tr("the picture %1 has %2 × %3 pixels, more than %4 million")
                          .arg(name)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(MaxPixels / 1000000));
    if (decoded.isNull())
        return refuse(tr("the picture %1 cannot be read (%2)").arg(name, error));
    if (budget) {
        // The header may not tell the size: what was decoded counts.
        const qint64 decodedPixels = qint64(decoded.width()) * decoded.height();
        const QString over = budget->exceeded(text.size(), decodedPixels, name);
        if (!over.isEmpty())
            return refuse(over);
        budget->encoded += text.size();
        budget->pixels += decodedPixels;
    }
    return true;
}

qint64 PictureDecoder::pixelsOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

QImage PictureDecoder::decode(const QByteArray& bytes, QSize* size, QString* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    *size = reader.size();
    if (size->isValid() && qint64(size->width()) * size->height() > MaxPixels)
        return QImage();
    QImage image = reader.read();
    if (image.isNull())
        *error = reader.errorString(); // never empty: "Unknown error" at least
    return image;
}
