#pragma once

#include "vantrell/grbl/GrblMaschine.h"
#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/LineSource.h"
#include "vantrell/grbl/ReplyParsers.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVarLengthArray>

#include <deque>

namespace GRBL {

// Streams controller messages over one byte channel under character counting: queued lines
// go out only while the controller's 128-byte receive buffer has room for them, real-time
// bytes go out at once, and each "ok" or "error" completes the oldest line in flight. After an
// error no queued line is written until the next reset, and an error that arrives in the same read
// as an earlier "ok" (or begins at its end) keeps that ok from releasing one. A line source
// stands in the queue as one entry and makes each line's message when the line is next in turn,
// so lines written later go out after all of its lines. The
// transports open their channel, write bytes and cut their input into lines; queueing,
// counting, routing and completion live here.
class BaseSender : public QObject
{
    Q_OBJECT
public:
    // The controller's receive buffer.
    static constexpr int BufferSize = 128;

    explicit BaseSender(QObject* parent = nullptr);

    int getFreeBytes() const { return freeBytes; }
    int inFlightCount() const { return int(inFlight.size()); }
    // Entries waiting to be written; a line source counts as one.
    int pendingCount() const { return int(pending.size()); }
    // Lines other than jog lines wait to be written or to be answered.
    bool holdsLinesBesidesJogs() const;
    // A homing command ("$H", "$HX", …) waits for its answer: until the cycle ends the controller
    // sends no status report.
    bool awaitsHoming() const;
    // A homing command is the oldest unanswered line: every line before it was answered, so the
    // controller has read it, and homes (or has homed, its answer still on its way).
    bool homingUnderWay() const;
    // The lines written and not answered yet, oldest first (the controller may have read them).
    QList<QByteArray> unansweredLines() const;
    QSharedPointer<GrblMaschine> getMachine() const { return machine; }
    // The machine's port or address, for the texts of connection errors; empty without one.
    QString linkName() const;
    // The channel reported a connection error since it was last opened: nothing can go through
    // it until the machine is chosen again.
    bool hasFailed() const { return errorReported; }
    // Gives up on the channel: closes it and reports the reason, in words for the user, as the
    // connection error of this opening.
    void closeWithError(const QString& reason);
    // No queued line is written until the next reset (the machine is being stopped).
    void stopWriting();
    // Writes the message, and nothing after it, real-time bytes included, until the channel is
    // opened anew: the program ends, and its reset is the last thing the controller hears.
    void writeLast(QSharedPointer<GRBL::Message::GrblMessage> message);
    // The writes asked for since writeLast, none of which went out (the polls go on until the
    // program has ended).
    int droppedAfterLast() const { return dropped; }

public Q_SLOTS:
    virtual void setMachine(QSharedPointer<GrblMaschine>& machine);
    virtual void reset();
    virtual void writeMessage(QSharedPointer<GRBL::Message::GrblMessage> message);
    virtual void writeMessages(QList<QSharedPointer<GRBL::Message::GrblMessage> > list);
    // Queues the lines of the source behind everything queued before.
    void writeLines(GRBL::LineSourcePtr source);

Q_SIGNALS:
    void grblinfo(QString line);
    void messageComplete(QSharedPointer<GRBL::Message::GrblMessage>& message);

protected:
    // Writes bytes to the channel at once; returns the count written (-1 on failure).
    virtual qint64 writeToChannel(const QByteArray& bytes) = 0;
    // Closes the channel without reporting anything.
    virtual void closeChannel() = 0;
    // The controller lines of one read, each untrimmed as the transport cut it (a read holds a
    // few: kept off the heap).
    using ReadLines = QVarLengthArray<QString, 16>;
    // Handles the controller lines of one read; unfinished holds the bytes after the last
    // complete line, kept for the next read.
    void receiveLines(const ReadLines& lines, const QByteArray& unfinished);
    // The text of a line's bytes (UTF-8) as read. Nearly every reply reads "ok": a line like the
    // last one shares its text instead of making it anew.
    QString lineText(const char* bytes, int size) const;
    // A device error, in words for the user: marks the machine invalid and reports one
    // "CONERROR:" line per opening of the channel (a dying link often reports several errors).
    void connectionError(const QString& reason);

    // Called by a transport right before it opens its channel anew.
    void channelOpening()
    {
        errorReported = false;
        writingEnded = false;
        dropped = 0;
    }
    // The debug tag of a function of the concrete transport, "GRBL::SenderSerialFast::readData".
    QByteArray tag(const char* function) const;

private:
    // A written line and the bytes it was charged when written.
    struct Charged
    {
        QSharedPointer<Message::GrblMessage> message;
        int size;
    };

    // A queued message, or a source of lines whose next message is made when it is next in turn;
    // the source's entry holds that message until it is written, and stays for the next line.
    struct Queued
    {
        QSharedPointer<Message::GrblMessage> message;
        LineSourcePtr source;
    };

    void sendNextMessage();
    // The message at the head of the queue, made from a line source when one stands there; null
    // when nothing is queued.
    QSharedPointer<Message::GrblMessage> queueHead();
    // Takes the head's message out of the queue: a plain message leaves, a source keeps its
    // place for its next line.
    void takeHead();
    void routeLine(const QString& untrimmed, const QString& trimmed, const ReplyClass& c);
    void collect(const QString& untrimmed, const QString& trimmed);
    void completeHead(const QString& untrimmed, const QString& trimmed);
    // The reply a message is completed with instead of being written; empty when it is sent.
    QStringList localReplyOf(const QSharedPointer<Message::GrblMessage>& message);
    // Completes a message with the given reply and announces it; handlers may reset or write.
    void complete(QSharedPointer<Message::GrblMessage> message, const QStringList& raw,
                  const QStringList& trimmed);

    // The last reply line read and what was made of it. A program's replies nearly all read
    // "ok": a line like the last one shares its trimmed text, and a completion that is that line
    // alone shares its reply lists, instead of making them anew for every line.
    struct LastReply
    {
        QString untrimmed;
        QString trimmed;
        ReplyClass cls{Unclassified, ReplyKind::Unknown};
        QStringList raw;
        QStringList response;
    };

    QSharedPointer<GrblMaschine> machine;
    LastReply lastReply;
    int freeBytes = BufferSize;
    std::deque<Charged> inFlight;
    std::deque<Queued> pending;
    QStringList responseLines;
    QStringList rawResponseLines;
    // Counts resets, so a completion can tell whether a handler reset the transport.
    quint64 resetGeneration = 0;
    // A line was answered with an error: no queued line is written until the next reset.
    bool haltedByError = false;
    // The read being handled holds an error reply after the current line: the line it fails was
    // written before the lines waiting now, so none of them may go out.
    bool errorAhead = false;
    bool errorReported = false;
    // stopWriting was called.
    bool writingStopped = false;
    // writeLast was called; what was dropped since.
    bool writingEnded = false;
    int dropped = 0;
    // A "$RST=" or "$C" line went out: the controller (may) reset itself once it has answered it,
    // and drops what it has not read yet; the next line waits until the reset is over, or until a
    // report shows there was none.
    bool resetLineWritten = false;
};

} // namespace GRBL
