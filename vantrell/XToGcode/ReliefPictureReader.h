#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>

// Reads the picture of an image relief within bounds, off the GUI thread. The picture's size is
// read from its header first: a picture beyond MaxDecodePixels is refused before anything is
// decoded (a small compressed file may declare a huge one); one beyond MaxReliefPixels, more
// than a relief can use, is decoded at a smaller size with the same proportions, with a message
// that says so. A picture whose file ends before its data does (a PNG without its end chunk, a
// JPEG without its end marker, a BMP shorter than its header says) is refused, as is a file that
// is no picture Qt can read. The result is the picture as decoded, in the format of its file, and
// the same picture in grey as a relief reads it (grey()), both made on the reading thread.
class ReliefPictureReader : public QObject
{
    Q_OBJECT
public:
    // 24 million pixels: 6000 × 4000, a picture of a common camera.
    static constexpr qint64 MaxReliefPixels = 24000000;
    // Decoding more would take gigabytes for a picture the relief cannot use anyway (not every
    // format decodes at a smaller size: a PNG is decoded whole, then scaled).
    static constexpr qint64 MaxDecodePixels = 100000000;

    explicit ReliefPictureReader(QObject* parent = nullptr);
    // Waits for a running read.
    ~ReliefPictureReader() override;

    // Reads `path` on a thread of the global pool; finished() reports the end. A read still
    // running is left to end unreported.
    void start(const QString& path);
    bool isRunning() const { return running; }
    // After finished(): the picture, null when it was refused.
    QImage image() const { return running ? QImage() : result; }
    // After finished(): the picture in grey, as grey() turns it; null when it was refused.
    QImage greyImage() const { return running ? QImage() : greyResult; }
    // After finished(): why the picture was refused, or how it was scaled; empty when it was
    // read as it is.
    QString message() const { return running ? QString() : note; }

    // The work of one read, on the calling thread.
    static QImage read(const QString& path, QString* message);

    // The picture as a relief reads it, in 8-bit grey: each pixel as the user sees it on white.
    // A clear pixel is white whatever colour it stores (often black), a partly clear one its
    // colour laid over white; an opaque picture is turned grey as it stands.
    static QImage grey(const QImage& picture);

Q_SIGNALS:
    void finished();

private:
    struct Outcome
    {
        QImage image;
        QImage grey;
        QString message;
    };
    QFutureWatcher<Outcome> watcher;
    QImage result;
    QImage greyResult;
    QString note;
    bool running = false;
};
