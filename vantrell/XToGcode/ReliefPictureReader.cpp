#include "vantrell/XToGcode/ReliefPictureReader.h"

#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/grbl/WorkPool.h"

#include <QFile>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <cmath>

namespace {

// How much of a file's end is read to find its end marker (a JPEG may carry a few bytes after it).
constexpr qint64 kPictureTailBytes = 64;

// Whether the file holds all of its picture data, for the formats whose end can be told from
// the bytes; other formats count as whole.
bool pictureFileWhole(const QString& path, const QByteArray& format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (format == "png") {
        // The last chunk: length 0, "IEND", its checksum.
        file.seek(std::max<qint64>(0, size - 12));
        return file.read(12).startsWith(QByteArray("\0\0\0\0IEND", 8));
    }
    if (format == "jpeg" || format == "jpg") {
        file.seek(std::max<qint64>(0, size - kPictureTailBytes));
        return file.read(kPictureTailBytes).contains("\xff\xd9");
    }
    if (format == "bmp") {
        // The file size stands in the header, bytes 2 to 5, little-endian.
        const QByteArray header = file.read(6);
        return header.size() == 6 && size >= qint64(qFromLittleEndian<quint32>(header.constData() + 2));
    }
    return true;
}

// One colour component of a pixel with this alpha laid over white: (c·a + 255·(255 − a)) / 255,
// rounded.
int onWhite(int component, int alpha)
{
    return (component * alpha + 255 * (255 - alpha) + 127) / 255;
}

} // namespace

ReliefPictureReader::ReliefPictureReader(QObject* parent) : QObject(parent)
{
    connect(&watcher, &QFutureWatcher<Outcome>::finished, this, [this] {
        const Outcome outcome = watcher.result();
        result = outcome.image;
        greyResult = outcome.grey;
        note = outcome.message;
        running = false;
        Q_EMIT finished();
    });
}

ReliefPictureReader::~ReliefPictureReader()
{
    watcher.waitForFinished();
}

void ReliefPictureReader::start(const QString& path)
{
    // A read still going is not reported: its watcher is given the new one.
    running = true;
    result = QImage();
    greyResult = QImage();
    note.clear();
    watcher.setFuture(QtConcurrent::run(WorkPool::instance(), [path] {
        Outcome outcome;
        outcome.image = read(path, &outcome.message);
        outcome.grey = grey(outcome.image);
        return outcome;
    }));
}

QImage ReliefPictureReader::read(const QString& path, QString* message)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        *message = tr("This file is no picture that can be read: %1").arg(reader.errorString());
        return QImage();
    }
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > MaxDecodePixels) {
        *message = tr("The picture has %1 × %2 pixels, far more than a relief can use; it is not read.")
                       .arg(size.width())
                       .arg(size.height());
        return QImage();
    }
    if (!pictureFileWhole(path, reader.format())) {
        *message = tr("The picture file ends before its picture does (it was cut short); it is not read.");
        return QImage();
    }
    message->clear();
    if (pixels > MaxReliefPixels) {
        const double factor = std::sqrt(double(MaxReliefPixels) / double(pixels));
        const QSize scaled(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
        reader.setScaledSize(scaled);
        *message = tr("The picture has %1 × %2 pixels, more than a relief can use; it is read at %3 × %4.")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(scaled.width())
                       .arg(scaled.height());
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *message = tr("The picture cannot be decoded: %1").arg(reader.errorString());
        return QImage();
    }
    qCDebug(lcXToGcode) << "ReliefPictureReader:" << path << size << "read as" << image.size();
    return image;
}

QImage ReliefPictureReader::grey(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_Grayscale8);
    QImage flat = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < flat.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            line[x] = qRgb(onWhite(qRed(pixel), alpha), onWhite(qGreen(pixel), alpha), onWhite(qBlue(pixel), alpha));
        }
    }
    // Every pixel is opaque now: grey as an opaque picture of the same colours.
    flat.reinterpretAsFormat(QImage::Format_RGB32);
    return flat.convertToFormat(QImage::Format_Grayscale8);
}
