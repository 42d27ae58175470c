#include "sketchvane/model/PictureDecoder.h"

#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/QuitOnSignal.h"
#include "sketchvane/model/StoppablePaintDevice.h"
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <atomic>
#include <cstdlib>
#include <cstring>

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

thread_local std::function<bool()> stopCondition;
std::atomic<qint64> pictureLimitMs{PictureDecoder::DecodeLimitMs};

// One picture's decoding, on the thread that decodes it: the processor time it used and whether it
// is to go on. Nothing else runs on that thread meanwhile, so its processor time is the picture's.
class Work
{
public:
    Work(qint64 limitMs, const std::atomic<bool>* stop, std::atomic<int>* done) : limit(limitMs), stop(stop), done(done)
    {
        // From here on: the thread's time before is not the picture's.
        limit.look();
        limit.setUsedNs(0);
    }
    // Whether the decoding may go on.
    bool goOn()
    {
        if (outcome != PictureDecoder::Outcome::Decoded)
            return false;
        const bool over = limit.look();
        if ((stop && stop->load()) || QuitOnSignal::asked())
            outcome = PictureDecoder::Outcome::Stopped;
        else if (over)
            outcome = PictureDecoder::Outcome::TooLong;
        return outcome == PictureDecoder::Outcome::Decoded;
    }
    // The share done so far: `part` of `whole`.
    void progress(qint64 part, qint64 whole)
    {
        if (done && whole > 0)
            done->store(int(std::min<qint64>(part, whole) * 1000 / whole));
    }
    // Decoded, or why it stopped.
    PictureDecoder::Outcome ended() const { return outcome; }
    qint64 usedNs()
    {
        limit.look();
        return limit.usedNs();
    }

private:
    ProcessorTimeLimit limit;
    const std::atomic<bool>* stop;
    std::atomic<int>* done;
    PictureDecoder::Outcome outcome = PictureDecoder::Outcome::Decoded;
};

// The bytes of a picture file as a reader reads them, in short reads, each of which asks the work
// whether to go on: a refusal ends the file there, and the reader fails.
class WorkingBuffer : public QBuffer
{
public:
    WorkingBuffer(const QByteArray& bytes, Work& work) : work(work)
    {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 length) override
    {
        if (!work.goOn())
            return -1;
        work.progress(pos(), size());
        return QBuffer::readData(data, std::min<qint64>(length, ReadBytes));
    }

private:
    // A reader decodes a few megabytes of pixels at most from what one read gives.
    static constexpr qint64 ReadBytes = 16 * 1024;
    Work& work;
};

// The picture in ARGB32, in its own memory where that is as large, else in new memory beside the
// smaller original, converted in bands of scan lines while the work goes on; none once it stops.
QImage heldFormat(QImage image, Work& work)
{
    if (image.isNull() || !work.goOn())
        return QImage();
    if (image.depth() == 32) {
        image.convertTo(QImage::Format_ARGB32);
        return image;
    }
    QImage held(image.size(), QImage::Format_ARGB32);
    if (held.isNull())
        return QImage();
    const int band = 256;
    for (int y = 0; y < image.height(); y += band) {
        if (!work.goOn())
            return QImage();
        const int lines = std::min(band, image.height() - y);
        const QImage converted = image.copy(0, y, image.width(), lines).convertToFormat(QImage::Format_ARGB32);
        for (int line = 0; line < lines; ++line)
            std::memcpy(held.scanLine(y + line), converted.constScanLine(line), size_t(held.bytesPerLine()));
    }
    return held;
}

// A picture of 16 bits a channel, decoded into memory of its own and brought down there to 8 bits
// (ARGB32), pixel after pixel from the start: a pixel's four bytes lie at or before its eight, so
// none is written over before it is read. The memory then shrinks to the picture's.
QImage readWide(QImageReader& reader, QSize size, QImage::Format format, Work& work)
{
    const qint64 wideLine = qint64(size.width()) * 8;
    const qint64 pixels = qint64(size.width()) * size.height();
    auto* memory = static_cast<uchar*>(std::malloc(size_t(wideLine * size.height())));
    if (!memory)
        return QImage();
    {
        QImage wide(memory, size.width(), size.height(), int(wideLine), format);
        const bool read = reader.read(&wide);
        if (!read || wide.constBits() != memory || wide.format() != format) {
            // A reader that made an image of its own: that one, brought to the format shown.
            QImage own = read && wide.constBits() != memory ? heldFormat(std::move(wide), work) : QImage();
            std::free(memory);
            return own;
        }
    }
    const auto* from = reinterpret_cast<const QRgba64*>(memory);
    auto* to = reinterpret_cast<QRgb*>(memory);
    const bool premultiplied = format == QImage::Format_RGBA64_Premultiplied;
    for (qint64 i = 0; i < pixels; ++i) {
        if (i % (1 << 20) == 0 && !work.goOn()) {
            std::free(memory);
            return QImage();
        }
        const QRgba64 pixel = from[i];
        to[i] = (premultiplied ? pixel.unpremultiplied() : pixel).toArgb32();
    }
    auto* held = static_cast<uchar*>(std::realloc(memory, size_t(pixels * 4)));
    if (held)
        memory = held;
    return QImage(memory, size.width(), size.height(), size.width() * 4, QImage::Format_ARGB32, std::free, memory);
}

// Whether the SVG drawing has at most MaxDrawingElements elements (counted into `elements`),
// declares no entities and is sound XML; counted as it is read, while the work goes on.
bool drawingWithinBounds(const QByteArray& bytes, Work& work, bool* tooMany, int& elements)
{
    QXmlStreamReader xml(bytes);
    for (int tokens = 0; !xml.atEnd(); ++tokens) {
        if (tokens % 256 == 0 && !work.goOn())
            return false;
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return false;
        if (token == QXmlStreamReader::StartElement && ++elements > PictureDecoder::MaxDrawingElements) {
            *tooMany = true;
            return false;
        }
    }
    return !xml.hasError();
}

} // namespace

PictureDecoder::StopWhen::StopWhen(std::function<bool()> condition) : previous(std::move(stopCondition))
{
    stopCondition = std::move(condition);
}

PictureDecoder::StopWhen::~StopWhen()
{
    stopCondition = std::move(previous);
}

bool PictureDecoder::StopWhen::holds()
{
    return stopCondition && stopCondition();
}

void PictureDecoder::setDecodeLimitMs(qint64 milliseconds)
{
    pictureLimitMs = milliseconds;
}

qint64 PictureDecoder::decodeLimitMs()
{
    return pictureLimitMs;
}

QString PictureDecoder::Budget::exceeded(qint64 encodedBytes, qint64 pictureSize, const QString& name) const
{
    const QString text = textExceeded(encodedBytes, name);
    return text.isEmpty() ? pixelsExceeded(pictureSize, name) : text;
}

QString PictureDecoder::Budget::textExceeded(qint64 encodedBytes, const QString& name) const
{
    if (encoded + encodedBytes > MaxProjectEncodedBytes)
        return tr("with the picture %1 the pictures of the project hold more than %2 MB of data together")
            .arg(name, megabytes(MaxProjectEncodedBytes));
    return QString();
}

QString PictureDecoder::Budget::pixelsExceeded(qint64 pictureSize, const QString& name) const
{
    if (pixels + pictureSize > MaxPixels)
        return tr("with the picture %1 the pictures of the project have more than %2 million pixels together")
            .arg(name)
            .arg(MaxPixels / 1000000);
    return QString();
}

qint64 PictureDecoder::Budget::pictureLimitMs() const
{
    return std::min(decodeLimitMs(), ProjectDecodeLimitMs - decodeNs / 1000000);
}

PictureDecoder::PictureDecoder(const QString& name, Budget* budget) : name(name), budget(budget)
{
}

bool PictureDecoder::refuseText(const QString& why)
{
    if (budget)
        budget->refused = true;
    return refuse(why);
}

bool PictureDecoder::refuse(const QString& why)
{
    if (refusal.isEmpty())
        refusal = why;
    text.clear();
    fileBytes.clear();
    return false;
}

bool PictureDecoder::add(const char* piece, size_t length)
{
    if (!refusal.isEmpty())
        return false;
    if (length > size_t(MaxEncodedBytes - text.size()))
        return refuseText(tr("the data of the picture %1 is longer than %2 MB, more than any picture's")
                          .arg(name, megabytes(MaxEncodedBytes)));
    if (budget) {
        const QString over = budget->textExceeded(text.size() + qint64(length), name);
        if (!over.isEmpty())
            return refuseText(over);
    }
    // Grown as it comes, which moves no bytes once the text is long (the allocator maps its pages
    // anew), and cut to its length when it is whole.
    text.append(piece, int(length));
    // Decoded as Qt decodes a whole text, four characters to three bytes, carried over the
    // pieces' ends.
    const int from = fileBytes.size();
    fileBytes.resize(from + int(length / 4 * 3 + 3));
    char* out = fileBytes.data() + from;
    for (size_t i = 0; i < length; ++i) {
        const int value = base64Value(piece[i]);
        if (value == -2)
            return refuseText(tr("the data of the picture %1 is not Base64 text").arg(name));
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
            return refuseText(tr("the data of the picture %1 is no picture file").arg(name));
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

bool PictureDecoder::finishText()
{
    if (!refusal.isEmpty())
        return false;
    text.squeeze();
    if (fileBytes.isEmpty())
        return true;
    if (!headerChecked && !looksLikePicture())
        return refuseText(tr("the data of the picture %1 is no picture file").arg(name));
    if (budget) {
        const QString over = budget->textExceeded(text.size(), name);
        if (!over.isEmpty())
            return refuseText(over);
        budget->encoded += text.size();
    }
    return true;
}

bool PictureDecoder::finish()
{
    return finishText() && decodePicture(budget);
}

bool PictureDecoder::decodePicture(Budget* pictures, const std::atomic<bool>* stop)
{
    if (!refusal.isEmpty())
        return false;
    if (fileBytes.isEmpty()) {
        decoded = QImage();
        return true;
    }
    const auto refusePicture = [this, pictures](const QString& why) {
        if (pictures)
            pictures->refused = true;
        return refuse(why);
    };
    const qint64 pixels = pixelsOf(fileBytes);
    if (pictures) {
        const QString over = pictures->pixelsExceeded(pixels, name);
        if (!over.isEmpty())
            return refusePicture(over);
    }
    // The time the project's pictures have left, when that is less than a picture's own.
    const qint64 limitMs = pictures ? pictures->pictureLimitMs() : decodeLimitMs();
    qCDebug(lcSketchvaneModel) << "PictureDecoder::finish" << "decoding" << name << fileBytes.size() << "bytes";
    Result result = decode(fileBytes, limitMs, stop);
    fileBytes = QByteArray();
    qCDebug(lcSketchvaneModel) << "PictureDecoder::finish" << "decoded" << name << "in" << result.usedNs / 1000000
                               << "ms of processor time";
    if (pictures)
        pictures->decodeNs += result.usedNs;
    switch (result.outcome) {
    case Outcome::Decoded:
        break;
    case Outcome::TooManyPixels:
        return refusePicture(tr("the picture %1 has %2 × %3 pixels, more than %4 million")
                                 .arg(name)
                                 .arg(result.size.width())
                                 .arg(result.size.height())
                                 .arg(MaxPixels / 1000000));
    case Outcome::Unreadable:
        return refusePicture(tr("the picture %1 cannot be read (%2)").arg(name, result.error));
    case Outcome::TooManyElements:
        return refusePicture(tr("the picture %1 is a drawing of more than %2 elements").arg(name).arg(MaxDrawingElements));
    case Outcome::TooLong:
        if (limitMs < decodeLimitMs())
            return refusePicture(tr("with the picture %1 the pictures of the project take more than %2 s of processor time to decode")
                                     .arg(name)
                                     .arg(ProjectDecodeLimitMs / 1000));
        return refusePicture(tr("the picture %1 takes more than %2 s of processor time to decode")
                                 .arg(name)
                                 .arg(QString::number(double(limitMs) / 1000.0)));
    case Outcome::Stopped:
        return refusePicture(tr("reading the picture %1 was stopped").arg(name));
    }
    decoded = std::move(result.picture);
    if (pictures) {
        // The header may not tell the size: what was decoded counts.
        const qint64 decodedPixels = qint64(decoded.width()) * decoded.height();
        const QString over = pictures->pixelsExceeded(decodedPixels, name);
        if (!over.isEmpty()) {
            decoded = QImage();
            return refusePicture(over);
        }
        pictures->pixels += decodedPixels;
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

PictureDecoder::Result PictureDecoder::decode(const QByteArray& bytes, qint64 limitMs, const std::atomic<bool>* stop,
                                              std::atomic<int>* done)
{
    Work work(limitMs, stop, done);
    Result result;
    const auto ended = [&work, &result](Outcome outcome) {
        result.outcome = work.ended() == Outcome::Decoded ? outcome : work.ended();
        if (result.outcome != Outcome::Decoded)
            result.picture = QImage();
        result.usedNs = work.usedNs();
        return std::move(result);
    };
    WorkingBuffer buffer(bytes, work);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format == "svg") {
        // A drawing: its size says little of what it costs, its shapes do.
        bool tooMany = false;
        int elements = 0;
        if (!drawingWithinBounds(bytes, work, &tooMany, elements)) {
            result.error = tr("not a drawing that can be read");
            return ended(tooMany ? Outcome::TooManyElements : Outcome::Unreadable);
        }
        QSvgRenderer drawing(bytes);
        result.size = drawing.defaultSize();
        if (!drawing.isValid() || result.size.isEmpty()) {
            result.error = tr("not a drawing that can be read");
            return ended(Outcome::Unreadable);
        }
        if (qint64(result.size.width()) * result.size.height() > MaxPixels)
            return ended(Outcome::TooManyPixels);
        result.picture = QImage(result.size, QImage::Format_ARGB32_Premultiplied);
        if (result.picture.isNull()) {
            result.error = tr("out of memory");
            return ended(Outcome::Unreadable);
        }
        result.picture.fill(Qt::transparent);
        {
            int drawn = 0;
            StoppablePaintDevice device(&result.picture, [&work, &drawn, elements] {
                work.progress(++drawn, elements);
                return work.goOn();
            });
            QPainter painter(&device);
            drawing.render(&painter);
        }
        result.picture.convertTo(QImage::Format_ARGB32);
        return ended(Outcome::Decoded);
    }
    if (format == "svgz") {
        result.error = tr("a packed drawing (svgz)");
        return ended(Outcome::Unreadable);
    }
    result.size = reader.size();
    if (result.size.isValid() && qint64(result.size.width()) * result.size.height() > MaxPixels)
        return ended(Outcome::TooManyPixels);
    const QImage::Format natural = reader.imageFormat();
    const bool wide = natural == QImage::Format_RGBA64 || natural == QImage::Format_RGBX64
                      || natural == QImage::Format_RGBA64_Premultiplied;
    result.picture = wide && result.size.isValid() ? readWide(reader, result.size, natural, work) : heldFormat(reader.read(), work);
    if (result.picture.isNull()) {
        result.error = reader.errorString(); // never empty: "Unknown error" at least
        return ended(Outcome::Unreadable);
    }
    return ended(Outcome::Decoded);
}
