#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <utility>

// A background picture's data as a project holds it, the picture file's bytes in Base64, read in
// pieces as they come: each piece is decoded at once (never the whole text in one call), the
// file's first bytes are checked to be those of a picture before more is taken, and nothing is
// taken past the limits below, so that no project file can make the program hold more than a
// bounded amount for its pictures. The text is kept as read, at its own length: a project saved
// again holds it unchanged. Every refusal names the picture and the reason. Any thread.
//
// Decoding a picture costs processor time that its size does not bound (an SVG drawing's cost is
// in its shapes): it is bounded by the processor time of the thread that decodes it (never the
// window's: pictures are decoded on worker threads, PictureQueue), and stops at its next read of
// the file, or its next shape, once its stop flag is set (a Cancel) or the program is asked to
// end (QuitOnSignal). The picture comes out once, in the one format it is shown in (ARGB32, its own
// transparency kept): a picture file of 16 bits a channel is decoded into the memory the picture
// is then held in, and brought down to 8 bits there.
class PictureDecoder
{
    Q_DECLARE_TR_FUNCTIONS(PictureDecoder)
public:
    // The Base64 text of one picture, at most: a picture file of 48 MB.
    static constexpr int MaxEncodedBytes = 64 * 1024 * 1024;
    static constexpr int MaxFileBytes = MaxEncodedBytes / 4 * 3;
    // The pixels of one picture, at most; they are checked before the picture is decoded.
    static constexpr qint64 MaxPixels = 100'000'000;
    // What a picture is held in: four bytes a pixel.
    static constexpr qint64 BytesPerPixel = 4;
    // The pictures of one project, at most: each is a row of the import dialog.
    static constexpr int MaxPictures = 100;
    // The elements of an SVG drawing, at most: its shapes are drawn one by one.
    static constexpr int MaxDrawingElements = 20000;
    // The processor time decoding one picture may take, and all the pictures of a project: a
    // picture of MaxPixels pixels takes 3 to 9 s on a busy machine.
    static constexpr qint64 DecodeLimitMs = 30000;
    static constexpr qint64 ProjectDecodeLimitMs = 60000;

    // What the pictures of one project hold together: at most MaxPictures pictures,
    // MaxProjectEncodedBytes of text, MaxPixels pixels and ProjectDecodeLimitMs of processor time to
    // decode them, whether read from a file or chosen in the import dialog. While a project is
    // read, the reading thread counts the pictures and their text, the thread decoding them (one
    // after the other) their pixels and processor time, each in a budget of its own.
    struct Budget
    {
        static constexpr qint64 MaxProjectEncodedBytes = 128 * 1024 * 1024;
        int pictures = 0;
        qint64 encoded = 0;
        qint64 pixels = 0;
        qint64 decodeNs = 0;
        // A picture of the project was refused: the others are passed over.
        bool refused = false;
        // Why the project's pictures would hold more than they may with a picture of the name,
        // text and pixels more; empty when they would not.
        QString exceeded(qint64 encodedBytes, qint64 pictureSize, const QString& name) const;
        // The same for the text alone, and for the pixels alone.
        QString textExceeded(qint64 encodedBytes, const QString& name) const;
        QString pixelsExceeded(qint64 pictureSize, const QString& name) const;
        // The processor time a picture may take to decode now: its own bound, or what the
        // project's pictures have left when that is less.
        qint64 pictureLimitMs() const;
    };

    // While one lives, the pictures that the thread that made it waits for (PictureQueue) stop
    // as soon as the condition holds (a Cancel, a request to end the program): the condition is
    // asked on that thread, between its turns.
    class StopWhen
    {
    public:
        explicit StopWhen(std::function<bool()> condition);
        ~StopWhen();
        StopWhen(const StopWhen&) = delete;
        StopWhen& operator=(const StopWhen&) = delete;

        // Whether the condition of the calling thread holds; false without one.
        static bool holds();

    private:
        std::function<bool()> previous;
    };

    // How decoding a picture file ended.
    enum class Outcome { Decoded, TooManyPixels, Unreadable, TooManyElements, TooLong, Stopped };
    struct Result
    {
        Outcome outcome = Outcome::Unreadable;
        // In ARGB32 (not premultiplied), with the picture's own transparency.
        QImage picture;
        // The picture's size, also when it has too many pixels.
        QSize size;
        // The reader's words, when it cannot be read.
        QString error;
        qint64 usedNs = 0;
    };

    // The data of the picture of that name, its text counted into the project's budget when one
    // is given.
    explicit PictureDecoder(const QString& name, Budget* budget = nullptr);

    // Takes the next piece of the text; false once the data is refused (reason()), when the rest
    // is of no use.
    bool add(const char* text, size_t length);
    // All the text was given: checks that it holds a picture file and counts it into the budget;
    // false and the reason when it is refused. Quick: the picture is decoded by decodePicture().
    bool finishText();
    // Decodes the picture of the text given, on the calling thread, its pixels and processor time
    // counted into `pictures` (the budget of the thread decoding a project's pictures, or none);
    // stops at its next read once `stop` is set. False and the reason when it is refused. An
    // empty text is no picture and no fault (a row whose file was never chosen).
    bool decodePicture(Budget* pictures, const std::atomic<bool>* stop = nullptr);
    // Both, on the calling thread.
    bool finish();

    const QByteArray& encoded() const { return text; }
    const QImage& picture() const { return decoded; }
    // The picture decoded, given away.
    QImage takePicture() { return std::exchange(decoded, QImage()); }
    QString reason() const { return refusal; }

    // The picture of a picture file's bytes, decoded within the processor time given, stopped at
    // its next read of the file, or its next shape, once `stop` is set; `done` follows the share
    // of the file read (of the shapes drawn, for a drawing), in thousandths.
    static Result decode(const QByteArray& fileBytes, qint64 limitMs = DecodeLimitMs,
                         const std::atomic<bool>* stop = nullptr, std::atomic<int>* done = nullptr);
    // The pixels of the picture the file's bytes hold, read from its header; 0 when unknown.
    static qint64 pixelsOf(const QByteArray& fileBytes);
    // For tests: the processor time one picture may take to decode (DecodeLimitMs unless set).
    static void setDecodeLimitMs(qint64 milliseconds);
    static qint64 decodeLimitMs();

private:
    // Refuses the data, and with it the project's pictures when it is counted into a budget.
    bool refuseText(const QString& why);
    bool refuse(const QString& why);
    // Whether the bytes decoded so far begin as a picture file does.
    bool looksLikePicture() const;

    // The file's bytes before this many are decoded tell its format.
    static constexpr int HeaderBytes = 4096;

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
