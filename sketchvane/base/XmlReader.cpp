#include "sketchvane/base/XmlReader.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <utility>
#include <expat.h>

namespace {

bool isAscii(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

XmlReader::XmlReader() : parser(nullptr, XML_ParserFree), finished(true) {}

XmlReader::XmlReader(const QByteArray& text, int maxDepth)
    : XmlReader([text, given = false]() mutable { return std::exchange(given, true) ? QByteArray() : text; }, maxDepth)
{
}

XmlReader::XmlReader(Source source, int maxDepth)
    : parser(XML_ParserCreate(nullptr), XML_ParserFree), source(std::move(source)), maxDepth(maxDepth)
{
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    XML_SetCdataSectionHandler(parser.get(), startCData, endCData);
    XML_SetStartDoctypeDeclHandler(parser.get(), startDocumentType);
    XML_SetEntityDeclHandler(parser.get(), entityDeclaration);
    XML_SetSkippedEntityHandler(parser.get(), skippedEntity);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    filling.reserve(Batch);
    parsing = std::thread(&XmlReader::parse, this);
}

XmlReader::~XmlReader()
{
    if (!parsing.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(channel.lock);
        channel.stopping = true;
    }
    channel.changed.notify_all();
    parsing.join();
}

void XmlReader::startElement(void* data, const char* name, const char** attributes)
{
    auto* self = static_cast<XmlReader*>(data);
    self->endText();
    if (self->maxDepth > 0 && ++self->parsedDepth > self->maxDepth) {
        self->parsedTooDeep = true;
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "elements nested too deep"));
        return;
    }
    Event event;
    event.token = Token::StartElement;
    event.name = name;
    int count = 0;
    int room = 0;
    bool ascii = isAscii(name);
    for (const char** a = attributes; *a; a += 2) {
        ascii = ascii && isAscii(a[0]);
        room += int(strlen(a[0]) + strlen(a[1])) + 2;
        ++count;
    }
    if (!ascii) {
        self->refuse(QT_TRANSLATE_NOOP("XmlReader", "a name outside ASCII"));
        return;
    }
    // Names and values one after the other, each ended by a zero byte.
    XmlAttributeStore& store = self->storeFor(count, room);
    XmlAttribute* list = store.list.get() + store.listUsed;
    char* to = store.bytes.get() + store.bytesUsed;
    event.attributes.store = self->store;
    event.attributes.first = list;
    event.attributes.count = count;
    store.listUsed += count;
    store.bytesUsed += room;
    for (const char** a = attributes; *a; a += 2) {
        const size_t nameLength = strlen(a[0]);
        const size_t valueLength = strlen(a[1]);
        memcpy(to, a[0], nameLength + 1);
        memcpy(to + nameLength + 1, a[1], valueLength + 1);
        *list++ = {QLatin1String(to, int(nameLength)), to + nameLength + 1, int(valueLength)};
        to += nameLength + valueLength + 2;
    }
    self->deliver(std::move(event));
}

XmlAttributeStore& XmlReader::storeFor(int attributes, int bytes)
{
    // Stores of this room, or of the element's when it needs more.
    const int listRoom = 4096;
    const int byteRoom = 64 * 1024;
    if (!store || store->listUsed + attributes > store->listRoom || store->bytesUsed + bytes > store->byteRoom) {
        store = std::make_shared<XmlAttributeStore>();
        store->listRoom = qMax(listRoom, attributes);
        store->byteRoom = qMax(byteRoom, bytes);
        store->list.reset(new XmlAttribute[size_t(store->listRoom)]);
        store->bytes.reset(new char[size_t(store->byteRoom)]);
    }
    return *store;
}

void XmlReader::endElement(void* data, const char* name)
{
    auto* self = static_cast<XmlReader*>(data);
    self->endText();
    --self->parsedDepth;
    Event event;
    event.token = Token::EndElement;
    event.name = name;
    self->deliver(std::move(event));
}

void XmlReader::characters(void* data, const char* text, int length)
{
    static_cast<XmlReader*>(data)->gathered.append(text, length);
}

void XmlReader::startCData(void* data)
{
    auto* self = static_cast<XmlReader*>(data);
    self->endText();
    self->inCData = true;
}

void XmlReader::endCData(void* data)
{
    auto* self = static_cast<XmlReader*>(data);
    Event event;
    event.token = Token::CData;
    event.text.swap(self->gathered);
    self->gathered.clear();
    self->inCData = false;
    self->deliver(std::move(event));
}

void XmlReader::startDocumentType(void* data, const char*, const char*, const char*, int internalSubset)
{
    if (internalSubset)
        static_cast<XmlReader*>(data)->refuse(QT_TRANSLATE_NOOP("XmlReader", "declarations inside the document type"));
}

void XmlReader::entityDeclaration(void* data, const char*, int, const char*, int, const char*, const char*,
                                  const char*, const char*)
{
    static_cast<XmlReader*>(data)->refuse(QT_TRANSLATE_NOOP("XmlReader", "an entity declaration"));
}

void XmlReader::skippedEntity(void* data, const char*, int)
{
    static_cast<XmlReader*>(data)->refuse(QT_TRANSLATE_NOOP("XmlReader", "a reference to an unknown entity"));
}

void XmlReader::endText()
{
    if (inCData)
        return;
    if (std::all_of(gathered.begin(), gathered.end(), isBlank)) {
        gathered.clear(); // blanks between elements
        return;
    }
    Event event;
    event.token = Token::Characters;
    event.text.swap(gathered);
    gathered.clear();
    deliver(std::move(event));
}

void XmlReader::deliver(Event event)
{
    // expat may still hand over the end of an empty element it was stopped in.
    if (!parseError.isEmpty())
        return;
    filling.push_back(std::move(event));
    if (filling.size() >= Batch && !handOver()) {
        // Nobody reads on: an error no one sees, which ends the parsing.
        parseError = QStringLiteral("the reader is gone");
        XML_StopParser(parser.get(), XML_FALSE);
    }
}

bool XmlReader::handOver()
{
    std::unique_lock<std::mutex> guard(channel.lock);
    channel.changed.wait(guard, [this] { return channel.stopping || channel.batches.size() < BatchesAhead; });
    if (channel.stopping)
        return false;
    channel.batches.push_back(std::move(filling));
    filling = std::vector<Event>();
    if (!channel.spare.empty()) {
        filling = std::move(channel.spare.back());
        channel.spare.pop_back();
    }
    guard.unlock();
    channel.changed.notify_all();
    filling.reserve(Batch);
    return true;
}

void XmlReader::refuse(const char* what)
{
    if (parseError.isEmpty()) {
        parseError = QCoreApplication::translate("XmlReader", what);
        parseErrorLine = int(XML_GetCurrentLineNumber(parser.get()));
    }
    XML_StopParser(parser.get(), XML_FALSE);
}

void XmlReader::parse()
{
    for (bool ended = false; !ended && parseError.isEmpty();) {
        const QByteArray piece = source();
        ended = piece.isEmpty();
        int fed = 0;
        do {
            const int length = qMin(Slice, piece.size() - fed);
            const XML_Status status = XML_Parse(parser.get(), piece.constData() + fed, length, ended);
            fed += length;
            if (status != XML_STATUS_OK && parseError.isEmpty()) {
                parseError = QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get())));
                parseErrorLine = int(XML_GetCurrentLineNumber(parser.get()));
            }
        } while (fed < piece.size() && parseError.isEmpty());
    }
    {
        std::lock_guard<std::mutex> guard(channel.lock);
        if (!filling.empty())
            channel.batches.push_back(std::move(filling));
        channel.closed = true;
    }
    channel.changed.notify_all();
}

XmlReader::Token XmlReader::readNext()
{
    while (next == queue.size() && !finished) {
        std::unique_lock<std::mutex> guard(channel.lock);
        channel.changed.wait(guard, [this] { return !channel.batches.empty() || channel.closed; });
        if (channel.batches.empty()) {
            // Written before the channel was closed.
            finished = true;
            error = parseError;
            errorLine = parseErrorLine;
            tooDeep = parsedTooDeep;
            break;
        }
        queue.clear();
        if (queue.capacity() > 0)
            channel.spare.push_back(std::move(queue));
        queue = std::move(channel.batches.front());
        channel.batches.pop_front();
        next = 0;
        guard.unlock();
        channel.changed.notify_all();
    }
    // The tokens read before an error are given first.
    if (next == queue.size())
        return current.token = hasError() ? Token::Invalid : Token::EndDocument;
    current = std::move(queue[next++]);
    if (current.token == Token::StartElement)
        ++level;
    else if (current.token == Token::EndElement)
        --level;
    return current.token;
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

QDomDocument XmlReader::element()
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("holder"));
    document.appendChild(parent);
    int opened = 0;
    Token token = current.token;
    do {
        if (token == Token::StartElement) {
            QDomElement child = document.createElement(name());
            for (const XmlAttribute& attribute : current.attributes)
                child.setAttribute(QString(attribute.name), valueOf(attribute));
            parent.appendChild(child);
            parent = child;
            ++opened;
        } else if (token == Token::EndElement) {
            parent = parent.parentNode().toElement();
            --opened;
        } else if (token == Token::CData) {
            parent.appendChild(document.createCDATASection(text()));
        } else if (token == Token::Characters) {
            parent.appendChild(document.createTextNode(text()));
        }
    } while (opened > 0 && (token = readNext()) != Token::Invalid && token != Token::EndDocument);
    return document;
}

std::unique_ptr<XmlReader> XmlReader::keep()
{
    std::unique_ptr<XmlReader> kept(new XmlReader());
    const int within = depth();
    Token token = current.token;
    for (;;) {
        kept->queue.push_back(std::move(current));
        if (token == Token::EndElement && depth() < within)
            break;
        token = readNext();
        if (token == Token::Invalid || token == Token::EndDocument)
            break;
    }
    return kept;
}
