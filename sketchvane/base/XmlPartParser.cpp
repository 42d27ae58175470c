#include "sketchvane/base/XmlPartParser.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <utility>
#include <expat.h>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The length of text[0, length) cut down to whole UTF-8 characters, with at most `most` bytes.
size_t wholeCharacters(const char* text, size_t length, size_t most)
{
    if (length <= most)
        return length;
    size_t cut = most;
    // Back to the first byte of the character standing across the cut (continuation bytes are
    // 10xxxxxx; a character has at most four bytes).
    while (cut > most - 3 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace

XmlPartParser::XmlPartParser(std::shared_ptr<XmlAttributeStores> stores, std::shared_ptr<XmlNames> names,
                             XmlLimits limits, const std::string& opening, int depth)
    : parser(XML_ParserCreate(nullptr), XML_ParserFree), stores(std::move(stores)), names(std::move(names)),
      passing(depth), limits(limits)
{
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    XML_SetCdataSectionHandler(parser.get(), startCData, endCData);
    XML_SetStartDoctypeDeclHandler(parser.get(), startDocumentType);
    XML_SetEntityDeclHandler(parser.get(), entityDeclaration);
    XML_SetSkippedEntityHandler(parser.get(), skippedEntity);
    XML_SetCommentHandler(parser.get(), comment);
    XML_SetProcessingInstructionHandler(parser.get(), instruction);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    feed(opening.data(), opening.size(), false);
}

void XmlPartParser::startElement(void* data, const char* name, const char** attributes)
{
    auto* self = static_cast<XmlPartParser*>(data);
    if (!self->withinLength())
        return;
    bool ascii = true;
    const QLatin1String kept = self->recentNames.keep(*self->names, name, ascii);
    if (!kept.data()) {
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "too many different names"), XmlLimit::Names);
        return;
    }
    if (self->passing > 0) {
        // An element the part begins in: its start was given with the part before.
        --self->passing;
        ++self->depth;
        self->open.push_back(kept);
        return;
    }
    self->endText();
    if (self->limits.depth > 0 && ++self->depth > self->limits.depth) {
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "elements nested too deep"), XmlLimit::Depth);
        return;
    }
    // Each name is looked up and each value's length taken once: expat gives them ended by a
    // zero byte. The names are kept by the reader; only the values are copied.
    std::vector<QLatin1String>& names = self->attributeNames;
    std::vector<size_t>& lengths = self->lengths;
    names.clear();
    lengths.clear();
    size_t room = 0;
    for (const char** a = attributes; *a; a += 2) {
        bool asciiName = true;
        names.push_back(self->recentNames.keep(*self->names, a[0], asciiName));
        if (!names.back().data()) {
            self->refuse(QT_TRANSLATE_NOOP("XmlReader", "too many different names"), XmlLimit::Names);
            return;
        }
        lengths.push_back(strlen(a[1]));
        ascii = ascii && asciiName;
        room += lengths.back() + 1;
    }
    if (!ascii) {
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "a name outside ASCII"));
        return;
    }
    const int count = int(names.size());
    XmlEvent event;
    event.token = XmlToken::StartElement;
    event.name = kept;
    self->open.push_back(kept);
    // The values one after the other, each ended by a zero byte.
    XmlAttributeStore& store = self->storeFor(count, int(room));
    XmlAttribute* list = store.list.get() + store.listUsed;
    char* to = store.bytes.get() + store.bytesUsed;
    event.attributes.lent = &self->holders.back();
    event.attributes.first = list;
    event.attributes.count = count;
    store.listUsed += count;
    store.bytesUsed += int(room);
    for (int i = 0; i < count; ++i) {
        memcpy(to, attributes[2 * i + 1], lengths[size_t(i)] + 1);
        list[i] = {names[size_t(i)], to, int(lengths[size_t(i)])};
        to += lengths[size_t(i)] + 1;
    }
    self->deliver(std::move(event));
    if (self->error.isEmpty())
        self->lastStart = self->events.size() - 1;
}

XmlAttributeStore& XmlPartParser::storeFor(int attributes, int bytes)
{
    if (!store || store->listUsed + attributes > store->listRoom || store->bytesUsed + bytes > store->byteRoom) {
        std::shared_ptr<XmlAttributeStore> taken = stores->take(attributes, bytes);
        // Attributes kept after the reader has gone still point to its names.
        taken->names = names;
        store = taken.get();
        holders.push_back(std::move(taken));
    }
    return *store;
}

void XmlPartParser::takeTokens(std::vector<XmlEvent>& tokens, std::deque<XmlAttributeHolder>& taken)
{
    // The room of the tokens given is filled again.
    tokens.clear();
    std::swap(tokens, events);
    lastStart = NoStart;
    taken = std::move(holders);
    holders.clear();
    // The store being filled goes on, held here for the tokens to come.
    if (store)
        holders.push_back(taken.back());
}

void XmlPartParser::endElement(void* data, const char*)
{
    auto* self = static_cast<XmlPartParser*>(data);
    self->withinLength();
    self->endText();
    --self->depth;
    // expat may still hand over the end of an empty element it was stopped in, whose start was
    // not taken.
    if (!self->error.isEmpty())
        return;
    XmlEvent event;
    event.token = XmlToken::EndElement;
    event.name = self->open.back();
    self->open.pop_back();
    if (self->closing)
        return;
    // Nothing came after the element's start: it is this element's, and its end goes with it.
    if (!self->events.empty() && self->lastStart == self->events.size() - 1)
        self->events.back().endsAtOnce = true;
    else
        self->deliver(std::move(event));
    self->lastStart = NoStart;
}

void XmlPartParser::characters(void* data, const char* text, int length)
{
    auto* self = static_cast<XmlPartParser*>(data);
    self->gathered.append(text, size_t(length));
    if (self->gathered.size() >= TextPieceBytes)
        self->givePieces();
}

void XmlPartParser::givePieces()
{
    size_t from = 0;
    while (gathered.size() - from >= TextPieceBytes) {
        const size_t length = wholeCharacters(gathered.data() + from, gathered.size() - from, TextPieceBytes);
        XmlEvent event;
        event.token = inCData ? XmlToken::CData : XmlToken::Characters;
        event.text = std::make_unique<std::string>(gathered, from, length);
        deliver(std::move(event));
        from += length;
    }
    gathered.erase(0, from);
    pieceGiven = true;
}

void XmlPartParser::startCData(void* data)
{
    auto* self = static_cast<XmlPartParser*>(data);
    self->endText();
    self->inCData = true;
}

void XmlPartParser::endCData(void* data)
{
    auto* self = static_cast<XmlPartParser*>(data);
    // An empty section is a token too, unless it ends pieces given already.
    if (!self->gathered.empty() || !self->pieceGiven) {
        XmlEvent event;
        event.token = XmlToken::CData;
        event.text = std::make_unique<std::string>(std::move(self->gathered));
        self->deliver(std::move(event));
    }
    self->gathered.clear();
    self->pieceGiven = false;
    self->inCData = false;
}

void XmlPartParser::comment(void* data, const char*)
{
    static_cast<XmlPartParser*>(data)->withinLength();
}

void XmlPartParser::instruction(void* data, const char*, const char*)
{
    static_cast<XmlPartParser*>(data)->withinLength();
}

bool XmlPartParser::withinLength()
{
    if (limits.tagBytes > 0 && XML_GetCurrentByteCount(parser.get()) > limits.tagBytes)
        refuse(QT_TRANSLATE_NOOP("XmlReader", "a tag, comment or instruction too long"), XmlLimit::Tag);
    return error.isEmpty();
}

void XmlPartParser::startDocumentType(void* data, const char*, const char*, const char*, int internalSubset)
{
    if (internalSubset)
        static_cast<XmlPartParser*>(data)->refuse(QT_TRANSLATE_NOOP("XmlReader", "declarations inside the document type"));
}

void XmlPartParser::entityDeclaration(void* data, const char*, int, const char*, int, const char*, const char*,
                                      const char*, const char*)
{
    static_cast<XmlPartParser*>(data)->refuse(QT_TRANSLATE_NOOP("XmlReader", "an entity declaration"));
}

void XmlPartParser::skippedEntity(void* data, const char*, int)
{
    static_cast<XmlPartParser*>(data)->refuse(QT_TRANSLATE_NOOP("XmlReader", "a reference to an unknown entity"));
}

void XmlPartParser::endText()
{
    if (inCData)
        return;
    tagTaken = tagTaken || !closing;
    const bool pieces = std::exchange(pieceGiven, false);
    if (pieces ? gathered.empty() : std::all_of(gathered.begin(), gathered.end(), isBlank)) {
        gathered.clear(); // blanks between elements, or the end of pieces given
        return;
    }
    auto text = std::make_unique<std::string>(std::move(gathered));
    gathered.clear();
    if (closing) {
        // The tag after the cut is not read yet: where it is wrong, one parser reading the whole
        // would stop before giving the text.
        held = std::move(text);
        return;
    }
    XmlEvent event;
    event.token = XmlToken::Characters;
    event.text = std::move(text);
    deliver(std::move(event));
}

void XmlPartParser::deliver(XmlEvent event)
{
    // expat may still hand over the end of an empty element it was stopped in.
    if (error.isEmpty())
        events.push_back(std::move(event));
}

void XmlPartParser::refuse(const char* what, XmlLimit limit)
{
    if (error.isEmpty()) {
        error = QCoreApplication::translate("XmlReader", what);
        line = int(XML_GetCurrentLineNumber(parser.get()));
        exceeded = limit;
    }
    XML_StopParser(parser.get(), XML_FALSE);
}

void XmlPartParser::feed(const char* bytes, size_t length, bool last)
{
    if (!error.isEmpty())
        return;
    const XML_Status status = XML_Parse(parser.get(), bytes, int(length), last);
    if (status != XML_STATUS_OK && error.isEmpty()) {
        error = QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get())));
        line = int(XML_GetCurrentLineNumber(parser.get()));
    }
    given += length;
    // Where expat stopped: the beginning of the token it could not finish, if any.
    const XML_Index stopped = XML_GetCurrentByteIndex(parser.get());
    unfinished = stopped < 0 || quint64(stopped) > given ? 0 : given - quint64(stopped);
    // expat holds a token whole until it ends: one too long is refused where it begins.
    if (limits.tagBytes > 0 && unfinished > quint64(limits.tagBytes) && error.isEmpty())
        refuse(QT_TRANSLATE_NOOP("XmlReader", "a tag, comment or instruction too long"), XmlLimit::Tag);
}

void XmlPartParser::give(const char* bytes, size_t length, bool last)
{
    if (waiting.empty() && unfinished <= quint64(Slice)) {
        feed(bytes, length, last);
        return;
    }
    waiting.append(bytes, length);
    if (last || waiting.size() >= unfinished)
        giveWaiting(last);
}

void XmlPartParser::giveWaiting(bool last)
{
    if (waiting.empty() && !last)
        return;
    // expat takes at most 2 GB at a time.
    const size_t Most = size_t(1) << 30;
    size_t from = 0;
    for (; waiting.size() - from > Most; from += Most)
        feed(waiting.data() + from, Most, false);
    feed(waiting.data() + from, waiting.size() - from, last);
    // The room goes too: a token of many megabytes should not keep it for the rest of the text.
    std::string().swap(waiting);
}

void XmlPartParser::parse(const char* bytes, size_t length, bool last)
{
    size_t fed = 0;
    do {
        const size_t slice = std::min<size_t>(Slice, length - fed);
        give(bytes + fed, slice, last && fed + slice == length);
        fed += slice;
    } while (fed < length && error.isEmpty());
}

bool XmlPartParser::endsBefore(const std::string& closing)
{
    giveWaiting(false);
    if (!error.isEmpty())
        return true;
    this->closing = true;
    feed(closing.data(), closing.size(), true);
    if (error.isEmpty())
        return true;
    // Not what the cut was taken for: nothing of the test stays (the end tags it fed give no
    // tokens).
    held.reset();
    error.clear();
    exceeded = XmlLimit::None;
    return false;
}
