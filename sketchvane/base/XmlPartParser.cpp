#include "sketchvane/base/XmlPartParser.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <utility>
#include <expat.h>

namespace {

// The length of a name, and whether it is all ASCII.
size_t nameLength(const char* name, bool& ascii)
{
    unsigned char seen = 0;
    const char* end = name;
    for (; *end; ++end)
        seen |= static_cast<unsigned char>(*end);
    ascii = seen < 0x80;
    return size_t(end - name);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

XmlPartParser::XmlPartParser(std::shared_ptr<XmlAttributeStores> stores, std::shared_ptr<XmlNames> names, int maxDepth,
                             const std::string& opening, int depth)
    : parser(XML_ParserCreate(nullptr), XML_ParserFree), stores(std::move(stores)), names(std::move(names)),
      passing(depth), maxDepth(maxDepth)
{
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    XML_SetCdataSectionHandler(parser.get(), startCData, endCData);
    XML_SetStartDoctypeDeclHandler(parser.get(), startDocumentType);
    XML_SetEntityDeclHandler(parser.get(), entityDeclaration);
    XML_SetSkippedEntityHandler(parser.get(), skippedEntity);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    feed(opening.data(), opening.size(), false);
}

void XmlPartParser::startElement(void* data, const char* name, const char** attributes)
{
    auto* self = static_cast<XmlPartParser*>(data);
    bool ascii = true;
    const size_t length = nameLength(name, ascii);
    if (self->passing > 0) {
        // An element the part begins in: its start was given with the part before.
        --self->passing;
        ++self->depth;
        self->open.push_back(self->recentNames.keep(*self->names, name, length));
        return;
    }
    self->endText();
    if (self->maxDepth > 0 && ++self->depth > self->maxDepth) {
        self->tooDeep = true;
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "elements nested too deep"));
        return;
    }
    // Each name's and value's length is taken once: expat gives them ended by a zero byte.
    std::vector<size_t>& lengths = self->lengths;
    lengths.clear();
    int count = 0;
    size_t room = 0;
    for (const char** a = attributes; *a; a += 2) {
        bool asciiName = true;
        lengths.push_back(nameLength(a[0], asciiName));
        lengths.push_back(strlen(a[1]));
        ascii = ascii && asciiName;
        room += lengths[lengths.size() - 2] + lengths.back() + 2;
        ++count;
    }
    if (!ascii) {
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "a name outside ASCII"));
        return;
    }
    XmlEvent event;
    event.token = XmlToken::StartElement;
    event.name = self->recentNames.keep(*self->names, name, length);
    self->open.push_back(event.name);
    // Names and values one after the other, each ended by a zero byte.
    XmlAttributeStore& store = self->storeFor(count, int(room));
    XmlAttribute* list = store.list.get() + store.listUsed;
    char* to = store.bytes.get() + store.bytesUsed;
    event.attributes.store = self->store;
    event.attributes.first = list;
    event.attributes.count = count;
    store.listUsed += count;
    store.bytesUsed += int(room);
    const size_t* sizes = lengths.data();
    for (const char** a = attributes; *a; a += 2, sizes += 2) {
        memcpy(to, a[0], sizes[0] + 1);
        memcpy(to + sizes[0] + 1, a[1], sizes[1] + 1);
        *list++ = {QLatin1String(to, int(sizes[0])), to + sizes[0] + 1, int(sizes[1])};
        to += sizes[0] + sizes[1] + 2;
    }
    self->deliver(std::move(event));
}

XmlAttributeStore& XmlPartParser::storeFor(int attributes, int bytes)
{
    if (!store || store->listUsed + attributes > store->listRoom || store->bytesUsed + bytes > store->byteRoom)
        store = stores->take(attributes, bytes);
    return *store;
}

void XmlPartParser::endElement(void* data, const char*)
{
    auto* self = static_cast<XmlPartParser*>(data);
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
    if (!self->closing)
        self->deliver(std::move(event));
}

void XmlPartParser::characters(void* data, const char* text, int length)
{
    static_cast<XmlPartParser*>(data)->gathered.append(text, length);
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
    XmlEvent event;
    event.token = XmlToken::CData;
    event.text = std::make_unique<std::string>(std::move(self->gathered));
    self->gathered.clear();
    self->inCData = false;
    self->deliver(std::move(event));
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
    if (std::all_of(gathered.begin(), gathered.end(), isBlank)) {
        gathered.clear(); // blanks between elements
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

void XmlPartParser::refuse(const char* what)
{
    if (error.isEmpty()) {
        error = QCoreApplication::translate("XmlReader", what);
        line = int(XML_GetCurrentLineNumber(parser.get()));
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
    tooDeep = false;
    return false;
}
