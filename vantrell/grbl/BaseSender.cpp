#include "vantrell/grbl/BaseSender.h"

#include "vantrell/grbl/ControllerLine.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/JogMessage.h"
#include "vantrell/grbl/ReplyParsers.h"
#include "vantrell/grbl/SecretLines.h"

#include <algorithm>
#include <utility>

namespace GRBL {

using Message::GrblMessage;

BaseSender::BaseSender(QObject* parent) : QObject(parent) {}

void BaseSender::setMachine(QSharedPointer<GrblMaschine>& machine)
{
    this->machine = machine;
}

void BaseSender::reset()
{
    ++resetGeneration;
    haltedByError = false;
    errorAhead = false;
    writingStopped = false;
    resetLineWritten = false;
    freeBytes = BufferSize;
    inFlight.clear();
    pending.clear();
    responseLines.clear();
    rawResponseLines.clear();
}

bool BaseSender::holdsLinesBesidesJogs() const
{
    const auto isJog = [](const QSharedPointer<GrblMessage>& message) {
        return qobject_cast<const Message::JogMessage*>(message.data()) != nullptr;
    };
    // A line source is a program's lines, never jogs.
    return std::any_of(inFlight.begin(), inFlight.end(), [&](const Charged& line) { return !isJog(line.message); })
           || std::any_of(pending.begin(), pending.end(),
                          [&](const Queued& entry) { return entry.source || !isJog(entry.message); });
}

bool BaseSender::awaitsHoming() const
{
    return std::any_of(inFlight.begin(), inFlight.end(),
                       [](const Charged& line) { return ControllerLine::isHoming(line.message->getData()); });
}

bool BaseSender::homingUnderWay() const
{
    return !inFlight.empty() && ControllerLine::isHoming(inFlight.front().message->getData());
}

QList<QByteArray> BaseSender::unansweredLines() const
{
    QList<QByteArray> lines;
    lines.reserve(int(inFlight.size()));
    for (const Charged& line : inFlight)
        lines << line.message->getData();
    return lines;
}

void BaseSender::writeMessage(QSharedPointer<GrblMessage> message)
{
    if (message.isNull()) {
        qCDebug(lcGrbl) << tag("writeMessage") << "Can´t send null message";
        return;
    }
    if (writingEnded) {
        ++dropped;
        return;
    }
    if (message->getType() == GrblMessage::RealTime) {
        writeToChannel(message->getData());
        return;
    }
    pending.push_back({message, {}});
    sendNextMessage();
}

void BaseSender::writeMessages(QList<QSharedPointer<GrblMessage> > list)
{
    for (const QSharedPointer<GrblMessage>& message : qAsConst(list))
        writeMessage(message);
}

void BaseSender::writeLines(LineSourcePtr source)
{
    if (source.isNull())
        return;
    pending.push_back({{}, std::move(source)});
    sendNextMessage();
}

QSharedPointer<GrblMessage> BaseSender::queueHead()
{
    while (!pending.empty()) {
        Queued& first = pending.front();
        if (!first.message && first.source)
            first.message = first.source->next();
        if (first.message)
            return first.message;
        pending.pop_front();
    }
    return {};
}

void BaseSender::takeHead()
{
    Queued& first = pending.front();
    if (first.source)
        first.message.reset();
    else
        pending.pop_front();
}

void BaseSender::sendNextMessage()
{
    while (!haltedByError && !errorAhead && !writingStopped && !resetLineWritten) {
        const QSharedPointer<GrblMessage> head = queueHead();
        if (!head)
            return;
        // A line waits for room; one larger than the whole buffer only for the lines before it.
        if (head->getSize() > freeBytes && (head->getSize() <= BufferSize || !inFlight.empty()))
            return;
        const QByteArray data = head->getData();
        const QStringList localReply = localReplyOf(head);
        if (!localReply.isEmpty()) {
            // Completed here, in its turn: once every earlier line is answered.
            if (!inFlight.empty())
                return;
            takeHead();
            complete(head, localReply, localReply);
            continue;
        }
        // Building the data may change the size (a line holding a script expression): check
        // the real size against the room again.
        const int size = head->getSize();
        if (size > freeBytes)
            continue;
        qCDebug(lcGrbl) << tag("sendNextMessage") << maskSecretValues(QString::fromUtf8(data));
        // Book the line before writing, so that anything the write sets off sees it in flight.
        takeHead();
        inFlight.push_back({head, size});
        freeBytes -= size;
        // The controller may reset itself once it has answered this line: what arrives before the
        // reset is lost with its receive buffer. Nothing more goes out until it is over.
        if (ControllerLine::mayReset(data))
            resetLineWritten = true;
        if (writeToChannel(data) != size)
            qCDebug(lcGrbl) << tag("sendNextMessage") << "--------------------ERROR--------------------";
    }
}

QStringList BaseSender::localReplyOf(const QSharedPointer<GrblMessage>& message)
{
    const QStringList reply = message->getLocalReply();
    if (!reply.isEmpty() || message->getSize() <= BufferSize)
        return reply;
    // A line larger than the whole buffer could never be written and would hold back
    // everything behind it: it fails as an overlong line does on the controller.
    qCDebug(lcGrbl) << tag("sendNextMessage") << "Line longer than the receive buffer:" << message->getSize();
    return {QStringLiteral("error:11")};
}

namespace {

bool isErrorReply(const ReplyClass& c)
{
    return c.cls == Completion && c.kind == ReplyKind::Error;
}

// The bytes of a line not yet ended may be the start of an error reply.
bool mayBeErrorReply(const QByteArray& unfinished)
{
    static const QByteArray error("error");
    const QByteArray start = unfinished.trimmed();
    return !start.isEmpty() && (error.startsWith(start) || start.startsWith(error));
}

} // namespace

QString BaseSender::lineText(const char* bytes, int size) const
{
    const QString& last = lastReply.untrimmed;
    if (size > 0 && last.size() == size) {
        int i = 0;
        // ASCII bytes are the same characters in UTF-8.
        while (i < size && uchar(bytes[i]) < 0x80 && last.at(i).unicode() == uchar(bytes[i]))
            ++i;
        if (i == size)
            return last;
    }
    return QString::fromUtf8(bytes, size);
}

void BaseSender::receiveLines(const ReadLines& lines, const QByteArray& unfinished)
{
    // Each line trimmed and classified once (a read holds a few lines: kept off the heap).
    QVarLengthArray<QString, 16> trimmed(lines.size());
    QVarLengthArray<ReplyClass, 16> classes(lines.size());
    // The controller answers in order: an error later in this read (or one whose end has not
    // arrived) fails a line that was written before anything now waiting, so the oks before it
    // free no room for those. Sending resumes after the read, or once that line has ended.
    int lastError = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i) != lastReply.untrimmed) {
            const QString line = lines.at(i).trimmed();
            lastReply = {lines.at(i), line, classifyResponseLine(line), {}, {}};
        }
        trimmed[i] = lastReply.trimmed;
        classes[i] = lastReply.cls;
        if (isErrorReply(classes.at(i)))
            lastError = i;
    }
    const bool unfinishedError = mayBeErrorReply(unfinished);
    for (int i = 0; i < lines.size(); ++i) {
        errorAhead = i < lastError || unfinishedError;
        qCDebug(lcGrbl) << tag("readData") << maskSecretValues(trimmed.at(i));
        routeLine(lines.at(i), trimmed.at(i), classes.at(i));
    }
    errorAhead = unfinishedError;
    if (!errorAhead)
        sendNextMessage();
}

void BaseSender::routeLine(const QString& untrimmed, const QString& trimmed, const ReplyClass& c)
{
    if (c.cls == Completion) {
        completeHead(untrimmed, trimmed);
        return;
    }
    if (c.cls == Information) {
        switch (c.kind) {
        case ReplyKind::Banner:
            // The controller reset. A reset the program asked for left nothing in flight that it
            // could drop (a soft reset empties the queues, a "$RST=" line holds the next one
            // back): what is in flight now was written after it and will be answered. After a
            // restart nobody asked for, the link stops the machine and empties them.
            resetLineWritten = false;
            Q_EMIT grblinfo(trimmed);
            return;
        case ReplyKind::StatusReport:
            // The controller reports only once a reset it answered a "$RST=" or "$C" line for is
            // over (or when it did not reset at all).
            if (resetLineWritten && std::none_of(inFlight.begin(), inFlight.end(), [](const Charged& line) {
                    return ControllerLine::mayReset(line.message->getData());
                }))
                resetLineWritten = false;
            Q_EMIT grblinfo(trimmed);
            return;
        case ReplyKind::AlarmLine:
        case ReplyKind::FeedbackMessage:
        case ReplyKind::KitBoardReply:
            Q_EMIT grblinfo(trimmed);
            return;
        case ReplyKind::SettingLine:
            // Setting lines belong to the untrimmed reply only (read by the settings pages).
            rawResponseLines.append(untrimmed);
            Q_EMIT grblinfo(trimmed);
            return;
        case ReplyKind::ProbeResult:
        // ">G20:ok": a start-up line the controller ran after a reset or a homing; what it changed
        // holds now.
        case ReplyKind::StartupEcho:
            Q_EMIT grblinfo(trimmed);
            break;
        default:
            break;
        }
    }
    collect(untrimmed, trimmed);
}

void BaseSender::collect(const QString& untrimmed, const QString& trimmed)
{
    rawResponseLines.append(untrimmed);
    responseLines.append(trimmed);
}

void BaseSender::completeHead(const QString& untrimmed, const QString& trimmed)
{
    // The answer to a line that was in flight when the transport was reset.
    if (inFlight.empty())
        return;
    QStringList raw;
    QStringList response;
    if (rawResponseLines.isEmpty() && responseLines.isEmpty() && untrimmed == lastReply.untrimmed) {
        if (lastReply.raw.isEmpty()) {
            lastReply.raw = QStringList{untrimmed};
            lastReply.response = QStringList{trimmed};
        }
        raw = lastReply.raw;
        response = lastReply.response;
    } else {
        collect(untrimmed, trimmed);
        raw = std::exchange(rawResponseLines, {});
        response = std::exchange(responseLines, {});
    }
    // Detached before the handlers run: they may reset the transport or write more lines,
    // which go out within the room not yet refunded.
    const Charged head = std::move(inFlight.front());
    inFlight.pop_front();
    const quint64 generation = resetGeneration;
    complete(head.message, raw, response);
    // A reset in a handler has already given the whole buffer back.
    if (generation == resetGeneration)
        freeBytes += head.size;
    sendNextMessage();
}

void BaseSender::complete(QSharedPointer<GrblMessage> message, const QStringList& raw,
                          const QStringList& trimmed)
{
    message->setRawResponse(raw);
    message->setResponse(trimmed);
    // The controller dropped the line, and the link is reset for it (the controller status asks
    // for that): what is queued behind it would run without it, so it stays where it is.
    if (message->getError() != 0) {
        qCDebug(lcGrbl) << tag("complete") << "Error: no more lines until the reset" << pending.size();
        haltedByError = true;
    }
    Q_EMIT messageComplete(message);
}

void BaseSender::stopWriting()
{
    writingStopped = true;
}

void BaseSender::writeLast(QSharedPointer<GrblMessage> message)
{
    writingStopped = true;
    writeMessage(message);
    writingEnded = true;
}

void BaseSender::closeWithError(const QString& reason)
{
    closeChannel();
    connectionError(reason);
}

void BaseSender::connectionError(const QString& reason)
{
    if (errorReported) {
        qCDebug(lcGrbl) << tag("errorOccurred") << reason;
        return;
    }
    errorReported = true;
    if (machine)
        machine->setValid(false);
    Q_EMIT grblinfo(QStringLiteral("CONERROR:") + reason + QLatin1Char('\n'));
}

QString BaseSender::linkName() const
{
    return machine ? machine->linkName() : QString();
}

QByteArray BaseSender::tag(const char* function) const
{
    return QByteArray(metaObject()->className()) + "::" + function;
}

} // namespace GRBL
