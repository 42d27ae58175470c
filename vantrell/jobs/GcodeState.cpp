/*
 * Stores a step's controller lines as finished messages, as a line source, or both, and hands them
 * to the sender when the step is entered. The setters only store; send() clears the prompt,
 * empties the step and passes on what it held. The closing dwell is made once, in the constructor,
 * and stays with the step.
 */
#include "vantrell/jobs/GcodeState.h"

#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/JobsLog.h"

using GRBL::Message::GrblMessage;
using GRBL::Message::GrblMessagePtr;

GcodeState::GcodeState(QState* parent)
    : ProjectState(parent), closing(GRBL::Message::makeClosingDwell())
{
    finishOn(closing.data(), &GrblMessage::msgFinished);
}

GrblMessagePtr GcodeState::lineMessage(const QString& line)
{
    GrblMessagePtr message = GRBL::Message::makeMessage<GrblMessage>(GrblMessage::Queued);
    // The newline ends the line for the controller: "G0 X1" becomes six bytes.
    message->setData(line.toUtf8() + '\n');
    return message;
}

void GcodeState::setMessages(QVector<GrblMessagePtr> list)
{
    messages = std::move(list);
}

void GcodeState::setLines(const QStringList& lines)
{
    QVector<GrblMessagePtr> list;
    list.reserve(lines.size());
    for (const QString& line : lines)
        list.append(lineMessage(line));
    setMessages(std::move(list));
}

void GcodeState::setSource(GRBL::LineSourcePtr lines)
{
    source = std::move(lines);
}

void GcodeState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << "GcodeState::onEntry";
    send();
}

QList<GrblMessagePtr> GcodeState::getMessages() const
{
    QList<GrblMessagePtr> list;
    if (source) {
        // Reading uses a source up, so a copy is walked and send() still has every row.
        const GRBL::LineSourcePtr lines = source->copy();
        while (const GrblMessagePtr message = lines->next())
            list.append(message);
    }
    return list + ownMessages();
}

QList<GrblMessagePtr> GcodeState::ownMessages() const
{
    QList<GrblMessagePtr> list;
    list.reserve(messages.size() + 1);
    for (const GrblMessagePtr& message : messages)
        list.append(message);
    list.append(closing);
    return list;
}

void GcodeState::send()
{
    Q_EMIT setInfoWidget(nullptr);
    // Built before messages is emptied; two stored lines give three entries, the dwell last.
    QList<GrblMessagePtr> list = ownMessages();
    messages = {};
    const GRBL::LineSourcePtr lines = std::exchange(source, {});
    if (GRBL::GrblSender* sender = Maschine::instance()->getSender()) {
        // Rows go first: behind the dwell, they could still be unanswered when its reply finishes
        // the step.
        if (lines)
            sender->writeLines(lines);
        sender->writeMessages(list);
    }
}
