#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QString>

// A background picture's data as a project holds it, the picture file's bytes in Base64, read in
// pieces as they come: each piece is decoded at once (never the whole text in one call), the
// file's first bytes are checked to be those of a picture before more is taken, and nothing is
// taken past the limits below, so that no project file can make the program hold more than a
// bounded amount for its pictures. The text is kept as read: a project saved again holds it
// unchanged. Every refusal names the picture and the reason. Any thread.
class PictureDecoder
{
    Q_DECLARE_TR_FUNCTIONS(PictureDecoder)
public:
    // The Base64 text of one picture, at most: a picture file of 48 MB.
    static constexpr int MaxEncodedBytes = 64 * 1024 * 1024;
    static constexpr int MaxFileBytes = MaxEncodedBytes / 4 * 3;
    // The pixels of one picture, at most; they are checked before the picture is decoded.
    static constexpr qint64 MaxPixels = 100'000'000;

    // What the pictures of one project hold together: at most MaxProjectEncodedBytes of text and
    // MaxPixels pixels, whether read from a file or chosen in the import dialog.
    struct Budget
    {
        static constexpr qint64 MaxProjectEncodedBytes = 128 * 1024 * 1024;
        qint64 encoded = 0;
        qint64 pixels = 0;
        // A picture of the project was refused: the others are passed over.
        bool refused = false;
        // Why the project's pictures would hold more than they may with a picture of the name,
        // text and pixels more; empty when they would not.
        QString exceeded(qint64 encodedBytes, qint64 pictureSize, const QString& name) const;
    };

    // The data of the picture of that name, counted into the project's budget when one is given.
    explicit PictureDecoder(const QString& name, Budget* budget = nullptr);

    // Takes the next piece of the text; false once the data is refused (reason()), when the rest
    // is of no use.
    bool add(const char* text, size_t length);
    // All the text was given: decodes the picture; false and the reason when it is refused. An
    // empty text is no picture and no fault (a row whose file was never chosen).
    bool finish();

    const QByteArray& encoded() const { return text; }
    const QImage& picture() const { return decoded; }
    QString reason() const { return refusal; }

    // The picture of a picture file's bytes; a null image when it has more than MaxPixels pixels
    // (its size is then in `size`) or cannot be read (the reader's words in `error`).
    static QImage decode(const QByteArray& fileBytes, QSize* size, QString* error);
    // The pixels of the picture the file's bytes hold, read from its header; 0 when unknown.
    static qint64 pixelsOf(const QByteArray& fileBytes);

private:
    bool refuse(const QString& why);
    // Whether the bytes decoded so far begin as a picture file does.
    bool looksLikePicture() const;

    // The file's bytes before this many are decoded tell its format.
    static constexpr int HeaderBytes = 4096;
    // A first piece this long is of long data (the reader gives text in pieces of a megabyte).
    static constexpr size_t LongPieceBytes = 512 * 1024;

    QString name;
    Budget* budget;
    QByteArray text;
    QByteArray fileBytes;
    // The bits decoded and not yet a whole byte.
    quint32 bits = 0;
    int bitCount = 0;
    bool headerChecked = false;
    QImage decoded;
    QString refusal;
};
