#include "sketchvane/base/XmlReader.h"

#include "sketchvane/base/GuiBreath.h"
#include "sketchvane/base/Processors.h"
#include "sketchvane/base/WorkerPriority.h"
#include "sketchvane/base/XmlCutter.h"

#include <algorithm>
#include <cstring>
#include <pthread.h>
#include <utility>

namespace {

// The "\n" in text[0, length): counted in runs short enough for a byte's count, which the
// compiler does sixteen or more bytes at a time.
int newlines(const char* text, size_t length)
{
    const size_t Run = 255;
    int count = 0;
    for (size_t from = 0; from < length; from += Run) {
        const size_t end = std::min(length, from + Run);
        unsigned char inRun = 0;
        for (size_t i = from; i < end; ++i)
            inRun += text[i] == '\n';
        count += inRun;
    }
    return count;
}

// Line breaks as expat counts them: "\n", "\r\n" and a lone "\r".
int lineBreaks(const char* text, size_t length)
{
    int breaks = newlines(text, length);
    const char* end = text + length;
    for (auto* r = static_cast<const char*>(memchr(text, '\r', length)); r;
         r = static_cast<const char*>(memchr(r + 1, '\r', size_t(end - r - 1))))
        if (r + 1 == end || r[1] != '\n')
            ++breaks;
    return breaks;
}

// Threads parsing parts: parsing is most of the work, so it gets every processor there is, also
// where there are only two; more than six are not kept busy by the unpacking and cutting.
int partThreads()
{
    return std::min(availableProcessors(), 6);
}

} // namespace

XmlReader::XmlReader(const QByteArray& text, XmlLimits limits, int partBytes)
    : XmlReader([text, given = false]() mutable { return std::exchange(given, true) ? QByteArray() : text; }, limits,
                partBytes)
{
}

XmlReader::XmlReader(Source source, XmlLimits limits, int partBytes)
    : limits(limits), partBytes(partBytes), source(std::move(source))
{
    cutting = std::thread(&XmlReader::cut, this);
}

XmlReader::~XmlReader()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    for (std::condition_variable* waited : {&roomAhead, &partToParse, &followingCut, &partReady})
        waited->notify_all();
    cutting.join();
    for (std::thread& thread : parsing)
        thread.join();
}

void XmlReader::cut()
{
    // Named, so that its processor time can be told apart.
    pthread_setname_np(pthread_self(), "xml cutting");
    runBelowGui();
    XmlCutter cutter;
    // The text not yet given as parts begins at from.
    QByteArray pending;
    size_t from = 0;
    size_t scanned = 0;
    std::string opening;
    int depth = 0;
    bool joined = false;
    std::shared_ptr<Part> before;
    // Gives pending[from, to) as a part; after a cut, the next part begins with the elements open
    // there, else it goes on where this one stops.
    auto give = [&](size_t to, bool atCut, bool last) {
        auto part = std::make_shared<Part>();
        part->bytes = pending;
        part->offset = from;
        part->length = to - from;
        part->opening = std::move(opening);
        part->depth = depth;
        part->joined = joined;
        part->last = last;
        largest = std::max(largest.load(), part->length);
        if (atCut) {
            part->closing = cutter.closing();
            opening = cutter.opening();
            depth = cutter.depth();
        }
        joined = !atCut;
        from = to;
        {
            std::unique_lock<std::mutex> guard(lock);
            roomAhead.wait(guard, [this] { return stopping || parts.size() < PartsAhead; });
            if (stopping)
                return false;
            if (before)
                before->following = part;
            parts.push_back(part);
            if (!part->joined && !alone)
                toParse.push_back(part);
            cutEnded = last;
        }
        if (last)
            partToParse.notify_all();
        else
            partToParse.notify_one();
        followingCut.notify_all();
        partReady.notify_one();
        before = std::move(part);
        // One thread parses the first part; more once there is more than one.
        const size_t threads = parsing.empty() ? 1 : size_t(partThreads());
        while (parsing.size() < threads)
            parsing.emplace_back(&XmlReader::parseParts, this);
        return true;
    };
    for (bool ended = false; !ended;) {
        const QByteArray piece = source();
        ended = piece.isEmpty();
        if (!ended && from > 0) {
            // The parts given keep their bytes; the rest moves to the front of new room.
            QByteArray rest;
            rest.reserve(qMax(2 * partBytes, pending.size() - int(from) + piece.size()));
            rest.append(pending.constData() + from, pending.size() - int(from));
            pending = std::move(rest);
            scanned -= from;
            from = 0;
        }
        pending += piece;
        const size_t size = size_t(pending.size());
        for (bool found = true; found;) {
            scanned = cutter.scan(pending.constData(), scanned, size, from + size_t(partBytes), &found);
            if (found && !give(scanned, true, false))
                return;
        }
        // Nothing to cut at for long (a construct longer than several parts, elements nested too
        // deep): the rest is read by one parser, in parts joined to each other.
        if (size - from >= 4 * size_t(qMax(partBytes, PartBytes)))
            cutter.stop();
        // The byte after a part's end is known before the part is given: not between the "\r"
        // and "\n" of a line break, which count as one.
        for (size_t to = from + size_t(partBytes); cutter.stopped() && !ended && to < size; to = from + size_t(partBytes)) {
            if (pending.at(int(to) - 1) == '\r' && pending.at(int(to)) == '\n')
                ++to;
            if (!give(to, false, false))
                return;
        }
    }
    give(size_t(pending.size()), false, true);
}

void XmlReader::parseParts()
{
    pthread_setname_np(pthread_self(), "xml parsing");
    runBelowGui();
    for (;;) {
        std::shared_ptr<Part> part;
        {
            std::unique_lock<std::mutex> guard(lock);
            partToParse.wait(guard, [this] { return stopping || !toParse.empty() || cutEnded; });
            if (stopping || toParse.empty())
                return;
            part = std::move(toParse.front());
            toParse.pop_front();
        }
        parse(std::move(part));
    }
}

void XmlReader::takeSpareRoom(std::vector<XmlEvent>& tokens)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!spare.empty()) {
        tokens = std::move(spare.back());
        spare.pop_back();
    }
}

void XmlReader::parse(std::shared_ptr<Part> part)
{
    // A part between two cuts that holds only what the program writes is read without expat.
    std::vector<XmlEvent> room;
    takeSpareRoom(room);
    if (!part->last && !part->closing.empty()) {
        XmlPartParser plain(stores, names, limits, part->opening, part->depth);
        plain.tokens() = std::move(room);
        // Room for the tokens of a part of elements with a few attributes each, at once.
        plain.tokens().reserve(part->length / 32);
        if (plain.parsePlain(part->text(), part->length, part->closing)) {
            settle(*part, plain, lineBreaks(part->text(), part->length), false, nullptr, 0);
            return;
        }
        room = std::move(plain.tokens());
        room.clear();
    }
    XmlPartParser parser(stores, names, limits, part->opening, part->depth);
    parser.tokens() = std::move(room);
    // Line breaks in the parts before this one that the parser read.
    int linesRead = 0;
    for (bool first = true;; first = false) {
        if (!first)
            takeSpareRoom(parser.tokens());
        parser.tokens().reserve(part->length / 32);
        parser.parse(part->text(), part->length, part->last);
        const int breaks = lineBreaks(part->text(), part->length);
        std::shared_ptr<Part> following;
        bool uncertain = false;
        std::unique_ptr<std::string> heldText;
        if (!part->last && !parser.failed()) {
            {
                std::unique_lock<std::mutex> guard(lock);
                followingCut.wait(guard, [this, &part] { return stopping || part->following; });
                if (stopping)
                    return;
                following = part->following;
            }
            if (!following->joined) {
                uncertain = !parser.endsBefore(part->closing);
                heldText = parser.heldText();
                following.reset();
            }
        }
        settle(*part, parser, breaks, uncertain, std::move(heldText), linesRead);
        if (!following)
            return;
        linesRead += breaks;
        part = std::move(following);
    }
}

void XmlReader::settle(Part& part, XmlPartParser& parser, int breaks, bool uncertain,
                       std::unique_ptr<std::string> heldText, int linesRead)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        parser.takeTokens(part.events, part.holders);
        part.lineBreaks = breaks;
        part.uncertain = uncertain;
        part.heldText = std::move(heldText);
        part.firstTagTaken = parser.firstTagTaken();
        if (parser.failed()) {
            part.error = parser.errorString();
            part.errorLine = parser.errorLine() - linesRead;
            part.exceeded = parser.limitExceeded();
        }
        part.parsed = true;
    }
    partReady.notify_one();
}

bool XmlReader::takeNext()
{
    if (reading) {
        if (!reading->error.isEmpty()) {
            end(reading->error, linesBefore + reading->errorLine, reading->exceeded);
            return false;
        }
        if (reading->last) {
            finished = true;
            return false;
        }
        linesBefore += reading->lineBreaks;
        reading.reset();
    }
    if (single)
        return readAlone();
    std::shared_ptr<Part> part;
    {
        std::unique_lock<std::mutex> guard(lock);
        // The parsing threads run below the window's priority; the reader's own lock is the only
        // one held here (the caller is the project's reading).
        GuiBreath::waitGivingTurns(partReady, guard, [this] { return !parts.empty() && parts.front()->parsed; });
        part = std::move(parts.front());
        parts.pop_front();
        queue.clear();
        if (queue.capacity() > 0 && spare.size() < PartsAhead)
            spare.push_back(std::move(queue));
        if (part->uncertain) {
            alone = true;
            toParse.clear();
        }
    }
    roomAhead.notify_one();
    if (part->uncertain) {
        // Where the part ends is not where it was cut: one parser reads from its beginning on,
        // as it would have read the whole text.
        single = std::make_unique<XmlPartParser>(stores, names, limits, part->opening, part->depth);
        singlePart = std::move(part);
        return readAlone();
    }
    queue = std::move(part->events);
    next = 0;
    settleHeldText(part->firstTagTaken, !part->error.isEmpty());
    if (part->heldText)
        textHeld = std::move(part->heldText);
    reading = std::move(part);
    return true;
}

void XmlReader::settleHeldText(bool tagTaken, bool failed)
{
    if (tagTaken)
        textDue = std::move(textHeld);
    else if (failed)
        textHeld.reset();
}

bool XmlReader::readAlone()
{
    if (single->failed()) {
        end(single->errorString(), linesBefore + single->errorLine(), single->limitExceeded());
        return false;
    }
    if (singleEnded) {
        finished = true;
        return false;
    }
    if (!singlePart) {
        {
            std::unique_lock<std::mutex> guard(lock);
            GuiBreath::waitGivingTurns(partReady, guard, [this] { return !parts.empty(); });
            singlePart = std::move(parts.front());
            parts.pop_front();
        }
        roomAhead.notify_one();
    }
    single->parse(singlePart->text(), singlePart->length, singlePart->last);
    settleHeldText(single->firstTagTaken(), single->failed());
    singleEnded = singlePart->last;
    singlePart.reset();
    single->takeTokens(queue, singleHolders);
    next = 0;
    return true;
}

void XmlReader::end(const QString& why, int line, XmlLimit limit)
{
    finished = true;
    error = why;
    errorLine = line;
    exceeded = limit;
}

XmlReader::Token XmlReader::readNext()
{
    // A large text is read on the GUI thread between turns of the window. No library's lock is
    // held here: the reader's callers are the project's own readers, and the reader's parsing
    // runs on threads of its own, whose lock is not held between tokens.
    GuiBreath::tick();
    if (!std::exchange(again, false))
        takeToken();
    if (current.token == Token::StartElement)
        ++level;
    else if (current.token == Token::EndElement)
        --level;
    return current.token;
}

void XmlReader::takeToken()
{
    if (std::exchange(endDue, false)) {
        current.token = Token::EndElement;
        current.attributes = XmlAttributes();
        current.endsAtOnce = false;
        return;
    }
    while (!textDue && next == queue.size() && !finished && takeNext()) {
    }
    if (textDue) {
        current = XmlEvent();
        current.token = Token::Characters;
        current.text = std::move(textDue);
        return;
    }
    // The tokens read before an error are given first.
    if (next == queue.size()) {
        current = XmlEvent();
        current.token = hasError() ? Token::Invalid : Token::EndDocument;
        return;
    }
    current = std::move(queue[next++]);
    endDue = current.endsAtOnce;
}

bool XmlReader::nextChild()
{
    for (;;) {
        switch (readNext()) {
        case Token::StartElement:
            return true;
        case Token::Characters:
        case Token::CData:
            break;
        default:
            return false;
        }
    }
}

void XmlReader::skip()
{
    const int within = depth();
    for (;;) {
        const Token token = readNext();
        if (token == Token::Invalid || token == Token::EndDocument)
            return;
        if (token == Token::EndElement && depth() < within)
            return;
    }
}

void XmlReader::unread()
{
    again = true;
    if (current.token == Token::StartElement)
        --level;
    else if (current.token == Token::EndElement)
        ++level;
}

QByteArray XmlReader::joinedText(int most, bool* cut)
{
    QByteArray joined;
    *cut = false;
    readText([&](const char* piece, size_t length) {
        const int room = most - joined.size();
        *cut = *cut || length > size_t(room);
        joined.append(piece, int(qMin(length, size_t(room))));
        return true;
    });
    return joined;
}

void XmlReader::readText(const std::function<bool(const char* piece, size_t length)>& take)
{
    const Token kind = current.token;
    bool taking = true;
    for (Token token = kind; token == kind; token = readNext())
        taking = taking && take(current.text->data(), current.text->size());
    unread();
}
