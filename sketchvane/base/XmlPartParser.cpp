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

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameCharacter(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The end of the ASCII name beginning at `at`, or `at` when there is none.
const char* nameEnd(const char* at, const char* end)
{
    if (at == end || !isNameStart(*at))
        return at;
    while (++at < end && isNameCharacter(*at)) {
    }
    return at;
}

const char* blanksEnd(const char* at, const char* end)
{
    while (at < end && isBlank(*at))
        ++at;
    return at;
}

// Whether the value is one the program writes: printable ASCII without '<' (never in a value) and
// '&' (a reference), which an attribute value reads as it stands.
bool plainValue(const char* value, size_t length)
{
    unsigned char odd = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        odd |= static_cast<unsigned char>((c < 0x20) | (c >= 0x80) | (c == '<') | (c == '&'));
    }
    return !odd;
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
    names.clear();
    self->values.clear();
    self->lengths.clear();
    for (const char** a = attributes; *a; a += 2) {
        bool asciiName = true;
        names.push_back(self->recentNames.keep(*self->names, a[0], asciiName));
        if (!names.back().data()) {
            self->refuse(QT_TRANSLATE_NOOP("XmlReader", "too many different names"), XmlLimit::Names);
            return;
        }
        self->values.push_back(a[1]);
        self->lengths.push_back(strlen(a[1]));
        ascii = ascii && asciiName;
    }
    if (!ascii) {
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "a name outside ASCII"));
        return;
    }
    self->addStart(kept);
}

void XmlPartParser::addStart(QLatin1String name)
{
    const int count = int(attributeNames.size());
    size_t room = 0;
    for (const size_t length : lengths)
        room += length + 1;
    XmlEvent event;
    event.token = XmlToken::StartElement;
    event.name = name;
    open.push_back(name);
    // The values one after the other, each ended by a zero byte.
    XmlAttributeStore& store = storeFor(count, int(room));
    XmlAttribute* list = store.list.get() + store.listUsed;
    char* to = store.bytes.get() + store.bytesUsed;
    event.attributes.lent = &holders.back();
    event.attributes.first = list;
    event.attributes.count = count;
    store.listUsed += count;
    store.bytesUsed += int(room);
    for (int i = 0; i < count; ++i) {
        const size_t length = lengths[size_t(i)];
        memcpy(to, values[size_t(i)], length);
        to[length] = 0;
        list[i] = {attributeNames[size_t(i)], to, int(length)};
        to += length + 1;
    }
    deliver(std::move(event));
    if (error.isEmpty())
        lastStart = events.size() - 1;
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
    if (self->error.isEmpty())
        self->addEnd();
}

void XmlPartParser::addEnd()
{
    XmlEvent event;
    event.token = XmlToken::EndElement;
    event.name = open.back();
    open.pop_back();
    if (closing)
        return;
    // Nothing came after the element's start: it is this element's, and its end goes with it.
    if (!events.empty() && lastStart == events.size() - 1)
        events.back().endsAtOnce = true;
    else
        deliver(std::move(event));
    lastStart = NoStart;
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

void XmlPartParser::startDocumentType(void* data, const char*, const char* systemId, const char* publicId,
                                      int internalSubset)
{
    auto* self = static_cast<XmlPartParser*>(data);
    if (internalSubset)
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "declarations inside the document type"));
    // Its declarations are never read: a reference to an entity they would declare would be
    // dropped without a word where it stands in a value.
    else if (systemId || publicId)
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "a document type naming declarations outside the text"));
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

bool XmlPartParser::parsePlain(const char* text, size_t length, const std::string& closing)
{
    const char* at = text;
    const char* const end = text + length;
    for (;;) {
        // Blanks as long as a piece of text are given as text.
        const char* run = at;
        at = blanksEnd(at, end);
        if (size_t(at - run) >= TextPieceBytes)
            return false;
        if (at == end)
            break;
        const char* const tag = at;
        if (*at != '<' || ++at == end)
            return false;
        if (*at == '/') {
            const char* name = ++at;
            at = nameEnd(at, end);
            const size_t nameLength = size_t(at - name);
            at = blanksEnd(at, end);
            if (at == end || *at != '>' || open.empty() || size_t(open.back().size()) != nameLength ||
                memcmp(open.back().data(), name, nameLength) != 0 ||
                (limits.tagBytes > 0 && at + 1 - tag > limits.tagBytes))
                return false;
            ++at;
            --depth;
            addEnd();
            continue;
        }
        const char* name = at;
        at = nameEnd(at, end);
        if (at == name || (limits.depth > 0 && depth + 1 > limits.depth))
            return false;
        const QLatin1String kept = recentNames.keep(*names, name, size_t(at - name));
        if (!kept.data())
            return false;
        attributeNames.clear();
        values.clear();
        lengths.clear();
        bool empty = false;
        for (;;) {
            const char* blanks = at;
            at = blanksEnd(at, end);
            if (at == end)
                return false;
            if (*at == '>')
                break;
            if (*at == '/') {
                if (++at == end || *at != '>')
                    return false;
                empty = true;
                break;
            }
            // An attribute: after blanks, a name, '=' and a quoted value.
            const char* attribute = at;
            at = nameEnd(at, end);
            if (at == attribute || blanks == attribute)
                return false;
            const QLatin1String attributeName = recentNames.keep(*names, attribute, size_t(at - attribute));
            if (!attributeName.data())
                return false;
            for (const QLatin1String& before : attributeNames)
                if (before.data() == attributeName.data())
                    return false;
            at = blanksEnd(at, end);
            if (at == end || *at != '=')
                return false;
            at = blanksEnd(at + 1, end);
            if (at == end || (*at != '"' && *at != '\''))
                return false;
            const char* value = at + 1;
            const auto* quote = static_cast<const char*>(memchr(value, *at, size_t(end - value)));
            if (!quote || !plainValue(value, size_t(quote - value)))
                return false;
            attributeNames.push_back(attributeName);
            values.push_back(value);
            lengths.push_back(size_t(quote - value));
            at = quote + 1;
        }
        ++at;
        if (limits.tagBytes > 0 && at - tag > limits.tagBytes)
            return false;
        ++depth;
        addStart(kept);
        if (empty) {
            --depth;
            addEnd();
        }
    }
    // Where the part ends, exactly the elements of `closing` are open.
    std::string ends;
    for (auto name = open.rbegin(); name != open.rend(); ++name)
        ends += "</" + std::string(name->data(), size_t(name->size())) + '>';
    tagTaken = true;
    return ends == closing;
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
