// ReliefPictureReader on pictures written at test time: read as they are, scaled when larger than a
// relief can use, refused (with its reason) when it declares far more pixels, when its file was
// cut short, or when it is no picture; the read runs off the calling thread. Pictures turn grey as
// they look on white: clear pixels white, partly clear ones their colour laid over white.
#include "vantrell/XToGcode/ReliefPictureReader.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QtEndian>

#include <cstdlib>

#include <zlib.h>

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage greyPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        std::fill_n(image.scanLine(y), width, uchar(y % 256));
    return image;
}

// A PNG whose header declares `width` × `height` pixels (with a valid checksum) over the data of
// a small picture.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png = encoded(greyPicture(4, 4), "png");
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, ... and the chunk's CRC.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17));
    qToBigEndian(crc, png.data() + 29);
    return png;
}

} // namespace

class TestReliefPictureReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsWithinBounds_data();
    void readsWithinBounds();
    void readsOffTheCallingThread();
    void greyAsSeenOnWhite_data();
    void greyAsSeenOnWhite();

private:
    QTemporaryDir dir;
};

void TestReliefPictureReader::readsWithinBounds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("size"); // of the picture read; empty when refused
    QTest::addColumn<QString>("message");

    const QByteArray png = encoded(greyPicture(300, 200), "png");
    const QByteArray jpeg = encoded(greyPicture(300, 200), "jpg");
    const QByteArray bmp = encoded(greyPicture(300, 200), "bmp");
    QTest::newRow("PNG") << png << QSize(300, 200) << QString();
    QTest::newRow("JPEG") << jpeg << QSize(300, 200) << QString();
    QTest::newRow("BMP") << bmp << QSize(300, 200) << QString();
    const QString cutShort = QStringLiteral("The picture file ends before its picture does (it was cut short); it is not read.");
    QTest::newRow("PNG cut short") << png.left(png.size() / 2) << QSize() << cutShort;
    QTest::newRow("JPEG cut short") << jpeg.left(jpeg.size() - 100) << QSize() << cutShort;
    QTest::newRow("BMP cut short") << bmp.left(bmp.size() - 600) << QSize() << cutShort;
    // A small file may declare a huge picture: refused from its header, nothing decoded.
    QTest::newRow("PNG declaring 40000 x 40000")
        << pngDeclaring(40000, 40000) << QSize()
        << QStringLiteral("The picture has 40000 × 40000 pixels, far more than a relief can use; it is not read.");
    // 6000 × 4002 is just above what a relief can use: read at the same proportions below it.
    QTest::newRow("PNG of 24 million pixels and more")
        << encoded(greyPicture(6000, 4002), "png") << QSize(5998, 4000)
        << QStringLiteral("The picture has 6000 × 4002 pixels, more than a relief can use; it is read at 5998 × 4000.");
    QTest::newRow("no picture") << QByteArray("garbage, no picture at all") << QSize()
                                << QStringLiteral("This file is no picture that can be read: Unsupported image format");
}

void TestReliefPictureReader::readsWithinBounds()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, size);
    QFETCH(QString, message);
    const QString path = dir.filePath(QStringLiteral("picture"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    out.close();
    QString said;
    const QImage image = ReliefPictureReader::read(path, &said);
    QCOMPARE(said, message);
    if (size.isEmpty()) {
        QVERIFY(image.isNull());
        return;
    }
    QCOMPARE(image.size(), size);
    // Row 7 of the written picture is grey 7 (JPEG may be one off).
    QVERIFY(std::abs(qGray(image.pixel(5, 7)) - 7) <= 1);
}

void TestReliefPictureReader::readsOffTheCallingThread()
{
    const QString path = dir.filePath(QStringLiteral("async.png"));
    QVERIFY(greyPicture(64, 32).save(path));
    ReliefPictureReader reader;
    QSignalSpy finished(&reader, &ReliefPictureReader::finished);
    reader.start(path);
    QVERIFY(reader.isRunning());
    QVERIFY(reader.image().isNull());
    QVERIFY(finished.wait(60000));
    QVERIFY(!reader.isRunning());
    QCOMPARE(reader.image().size(), QSize(64, 32));
    QCOMPARE(qGray(reader.image().pixel(0, 31)), 31);
    QCOMPARE(reader.greyImage().format(), QImage::Format_Grayscale8);
    QCOMPARE(qGray(reader.greyImage().pixel(0, 31)), 31);
    QCOMPARE(reader.message(), QString());
}

// One row of pixels of the format.
QImage pixelRow(QImage::Format format, const QVector<QRgb>& pixels)
{
    QImage image(pixels.size(), 1, format);
    for (int x = 0; x < pixels.size(); ++x)
        image.setPixel(x, 0, pixels.at(x));
    return image;
}

void TestReliefPictureReader::greyAsSeenOnWhite_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QList<int>>("grey");

    QTest::newRow("opaque picture as it stands")
        << pixelRow(QImage::Format_RGB32, {qRgb(0, 0, 0), qRgb(77, 77, 77), qRgb(255, 255, 255)})
        << QList<int>{0, 77, 255};
    // Clear pixels are white whatever colour they store; black at alpha a is 255 - a on white;
    // grey 100 at alpha 128: (100 · 128 + 255 · 127) / 255 = 177.2.
    const QVector<QRgb> clearing{qRgba(0, 0, 0, 0),     qRgba(200, 30, 10, 0), qRgba(0, 0, 0, 64),
                                 qRgba(0, 0, 0, 128),   qRgba(0, 0, 0, 191),   qRgba(0, 0, 0, 255),
                                 qRgba(100, 100, 100, 128), qRgba(255, 255, 255, 128), qRgba(100, 100, 100, 255)};
    const QList<int> onWhite{255, 255, 191, 127, 64, 0, 177, 255, 100};
    QTest::newRow("alpha channel") << pixelRow(QImage::Format_ARGB32, clearing) << onWhite;
    // The same colours stored premultiplied (each component times its alpha).
    QImage premultiplied = pixelRow(QImage::Format_ARGB32, clearing).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("premultiplied alpha") << premultiplied << onWhite;
    // A palette whose first entry is clear, as many logos are stored.
    QImage indexed(3, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgba(0, 0, 0, 128)});
    for (int x = 0; x < 3; ++x)
        indexed.setPixel(x, 0, uint(x));
    QTest::newRow("palette with a clear entry") << indexed << QList<int>{255, 0, 127};
}

void TestReliefPictureReader::greyAsSeenOnWhite()
{
    QFETCH(QImage, picture);
    QFETCH(QList<int>, grey);
    const QImage read = ReliefPictureReader::grey(picture);
    QCOMPARE(read.format(), QImage::Format_Grayscale8);
    QList<int> values;
    for (int x = 0; x < read.width(); ++x)
        values << int(read.constScanLine(0)[x]);
    QCOMPARE(values, grey);
}

TEST_GUILESS_MAIN(TestReliefPictureReader)
#include "tst_ReliefPictureReader.moc"
