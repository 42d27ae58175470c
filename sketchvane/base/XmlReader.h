#pragma once

#include "sketchvane/base/XmlPartParser.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Reads the text of a project file token by token through the expat parser, without a document
// of the whole and without recursion, so that no text can exhaust the stack. The text is cut into
// parts between tags, parsed at the same time on threads of their own, a few parts ahead of the
// reading, and given in its order: what is read, the errors and their lines are those of one
// parser reading the whole (see XmlPartParser for what is refused besides what is not
// well-formed, and for text given in pieces). What it holds at once is bounded whatever the text:
// the parts read ahead, the tokens of a part, a piece of text and, within its limits, a tag.
class XmlReader
{
public:
    using Token = XmlToken;

    // The text in pieces, one after the other, from a source that may still be making them:
    // the next piece, empty at the end.
    using Source = std::function<QByteArray()>;

    // The text is cut into parts of at least partBytes; where it cannot be cut between tags, into
    // parts of partBytes.
    explicit XmlReader(const QByteArray& text, XmlLimits limits = {}, int partBytes = PartBytes);
    XmlReader(Source source, XmlLimits limits, int partBytes = PartBytes);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // The next token: an element's start (an empty element gives its start, then its end), an
    // element's end, text or CDATA inside the root (a long one in pieces); EndDocument after the
    // root, Invalid at the first error and after it (the tokens before the error come first).
    // Comments, processing instructions, the document type and text that is only blanks are
    // passed over.
    Token readNext();
    // Elements open, counting the one just started.
    int depth() const { return level; }
    bool hasError() const { return !error.isEmpty(); }
    // What is wrong, and the line (from 1) where it was found.
    QString errorString() const { return error; }
    int lineNumber() const { return errorLine; }
    // The limit the error is about, if any.
    XmlLimit limitExceeded() const { return exceeded; }
    // The length of the longest part the text was cut into so far: what the reader holds of the
    // text and its tokens at once grows with it.
    size_t largestPart() const { return largest; }

    // Moves into the next child element of the element the reader is in; false at that
    // element's end. A child moved into is either read to its end (nextChild until false) or
    // skipped.
    bool nextChild();
    void skip();
    // The name of the element just started or ended.
    QLatin1String name() const { return current.name; }
    // The attributes of the element just started.
    const XmlAttributes& attributes() const { return current.attributes; }
    // The text of the last Characters or CData token: a piece of at most
    // XmlPartParser::TextPieceBytes of a longer one.
    QString text() const
    {
        return current.text ? QString::fromUtf8(current.text->data(), int(current.text->size())) : QString();
    }
    // The token just read is read again next, as if it had not been read.
    void unread();
    // After a Characters or CData token: its text joined with the pieces of it that follow, at
    // most `most` bytes (the rest is passed over and *cut set). The token after it is read next.
    QByteArray joinedText(int most, bool* cut);
    // After a Characters or CData token: hands its text and the pieces of it that follow to
    // `take` one by one, as they are read, until `take` returns false; the rest is passed over.
    // The token after it is read next.
    void readText(const std::function<bool(const char* piece, size_t length)>& take);

    // The value of an attribute as text.
    static QString valueOf(const XmlAttribute& attribute) { return QString::fromUtf8(attribute.value, attribute.length); }

    static constexpr int PartBytes = 256 * 1024;

private:
    // A part of the text and, once parsed, its tokens.
    struct Part
    {
        // Its text: length bytes from offset on.
        QByteArray bytes;
        size_t offset = 0;
        size_t length = 0;
        const char* text() const { return bytes.constData() + offset; }
        // The tags that open and close the elements open where it begins and where it ends.
        std::string opening;
        std::string closing;
        int depth = 0;
        // It does not begin at a cut: the parser of the part before goes on with it.
        bool joined = false;
        bool last = false;
        std::shared_ptr<Part> following;
        // Set by the thread parsing it.
        bool parsed = false;
        // Its end was not where the cut was taken for: what follows is read by one parser.
        bool uncertain = false;
        // The text before the cut at its end, read once the part after it has taken its first tag.
        std::unique_ptr<std::string> heldText;
        // The tag it begins with was taken, by its parser or by that of a part it is joined to.
        bool firstTagTaken = false;
        std::vector<XmlEvent> events;
        // The stores its tokens' attributes borrow.
        std::deque<XmlAttributeHolder> holders;
        int lineBreaks = 0;
        QString error;
        // Counted from the part's first line.
        int errorLine = 0;
        XmlLimit exceeded = XmlLimit::None;
    };

    // The thread cutting the source's pieces into parts.
    void cut();
    // Adds a part to be parsed; false when the reader goes.
    bool add(std::shared_ptr<Part> part);
    // A thread parsing parts.
    void parseParts();
    // Parses a part and the ones joined to it.
    void parse(std::shared_ptr<Part> part);
    // Takes vectors of tokens read before, if any, to be filled again.
    void takeSpareRoom(std::vector<XmlEvent>& tokens);
    // Gives the part the parser's tokens and outcome: it is parsed.
    void settle(Part& part, XmlPartParser& parser, int breaks, bool uncertain, std::unique_ptr<std::string> heldText,
                int linesRead);
    // Makes the next token the current one.
    void takeToken();
    // Takes the next part's tokens into the queue; false at the end.
    bool takeNext();
    // Reads the rest of the text with one parser, from the part whose end was uncertain on.
    bool readAlone();
    // The text held at the end of the part read before is given once the part after it has
    // taken its first tag, and dropped when that part failed before.
    void settleHeldText(bool tagTaken, bool failed);
    void end(const QString& why, int line, XmlLimit limit);

    // Parts cut and not yet taken by the reading, at most.
    static constexpr size_t PartsAhead = 16;

    const XmlLimits limits;
    const int partBytes;
    Source source;

    std::mutex lock;
    // Each wakes only the threads that wait for it: the cutting for room among the parts ahead,
    // the parsing threads for a part to parse (or the end of the cutting), a parser at the end of
    // its part for the part following it, the reading for a part parsed (or, reading alone, cut).
    std::condition_variable roomAhead;
    std::condition_variable partToParse;
    std::condition_variable followingCut;
    std::condition_variable partReady;
    // In the text's order; the reading takes them from the front.
    std::deque<std::shared_ptr<Part>> parts;
    std::deque<std::shared_ptr<Part>> toParse;
    // Vectors of tokens read, emptied and handed back to be filled again: fresh room for every
    // part would cost the system's page faults each time.
    std::vector<std::vector<XmlEvent>> spare;
    const std::shared_ptr<XmlAttributeStores> stores = std::make_shared<XmlAttributeStores>();
    std::shared_ptr<XmlNames> names = std::make_shared<XmlNames>();
    bool cutEnded = false;
    std::atomic<size_t> largest{0};
    // The reading goes on with one parser: no part is parsed any more.
    bool alone = false;
    bool stopping = false;

    // Used by the reading thread only.
    std::vector<XmlEvent> queue;
    size_t next = 0;
    XmlEvent current;
    // The current token is to be read again.
    bool again = false;
    // The current token is the start of an element whose end comes next.
    bool endDue = false;
    bool finished = false;
    int level = 0;
    // Text held at the end of the last part taken, and text to be given before its tokens.
    std::unique_ptr<std::string> textHeld;
    std::unique_ptr<std::string> textDue;
    // Line breaks before the part being read.
    int linesBefore = 0;
    // The part whose tokens are being read.
    std::shared_ptr<Part> reading;
    // The one parser reading on where a part's end was uncertain, the part it is to read first,
    // and whether it has read the last one.
    std::unique_ptr<XmlPartParser> single;
    std::shared_ptr<Part> singlePart;
    bool singleEnded = false;
    // The stores the tokens read alone borrow.
    std::deque<XmlAttributeHolder> singleHolders;
    XmlLimit exceeded = XmlLimit::None;
    QString error;
    int errorLine = 0;

    std::thread cutting;
    std::vector<std::thread> parsing;
};
