#include "vantrell/grbl/states/UnlockP2State.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/grbl/states/UpdateStatusState.h"

#include <QFinalState>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace GRBL {
namespace STATES {
namespace CHILD {

using Message::GrblMessage;

namespace {
QSharedPointer<Message::GrblMessage> line(const QByteArray& text)
{
    auto message = Message::makeMessage<Message::GrblMessage>(Message::GrblMessage::Queued);
    message->setData(text);
    return message;
}
} // namespace

UnlockP2State::UnlockP2State(QState* parent) : BaseState(parent), keepAlive(makeTimer(KeepAliveMs))
{
    connect(keepAlive, &QTimer::timeout, this, &UnlockP2State::sendCont);
}

void UnlockP2State::init(GRBL::GrblSender* facade, GRBL::BaseSender* transport)
{
    BaseState::init(facade, transport);
    auto* send = new QState(this);
    auto* done = new QFinalState(this);
    setInitialState(send);
    connect(send, &QState::entered, this, &UnlockP2State::onEntryS1);
    connect(facade->getStatus(), &Status::emitStatus, this, [this](const ResponseStatus& report) {
        silence.answered();
        if (!active())
            return;
        // Each query is answered by one report, in order: those owed to queries written before the
        // homing line was the oldest unanswered one may show the controller before its cycle.
        queriesOwed = std::max(0, queriesOwed - 1);
        if (staleReports > 0) {
            --staleReports;
        } else if (homingQueried && this->transport->homingUnderWay() && !this->facade->getStatus()->isFluidNC()) {
            // GRBL answers no query while it homes: the cycle is over, and its bound no longer
            // holds. Locked, the controller restarted; the status tells it at once. (A FluidNC
            // board reports while it homes, and pushes reports unasked.)
            homingReported = true;
            this->facade->getStatus()->reportedDuringHoming(report.state);
            if (!active())
                return;
        }
        if (awaitingQuiet) {
            awaitingQuiet = false;
            sendBatch();
        } else {
            restoreWhenKnown();
        }
    });
    send->addTransition(this, &UnlockP2State::p2Finished, done);
}

void UnlockP2State::onEntry(QEvent* event)
{
    QState::onEntry(event);
    silence.begin();
    queriesOwed = 0;
    staleReports = 0;
    homingQueried = false;
    homingReported = false;
    keepAlive->start();
}

void UnlockP2State::onExit(QEvent* event)
{
    keepAlive->stop();
    QState::onExit(event);
}

void UnlockP2State::sendCont()
{
    const bool homing = transport->awaitsHoming() && !homingReported;
    queryWritten();
    if (EXTRA::UpdateStatusState::pollOrGiveUp(silence, homing, facade, transport,
                                               Message::makeMessage<Message::Speed>(Message::StatusQuery)))
        transport->writeMessage(Message::makeMessage<Message::Speed>(Message::CycleStart));
}

void UnlockP2State::onEntryS1()
{
    if (!facade) {
        qCDebug(lcGrbl) << "GRBL::STATES::CHILD::UnlockP2State::onEntryS1" << "Sender not set";
        return;
    }
    // A reset written before this banner may not have been answered yet (the board's banner on
    // opening its port came first, or the reset went out just before a late banner): its banner
    // may still come, and the reset would drop what of the batch had reached the controller. The
    // controller answers a status query only once every reset written before it is over. And a
    // banner that answered a reset leaving the controller unlocked may be a restart's all the same:
    // its unlock message, or its Alarm report, comes before that answer (Status).
    awaitingQuiet = facade->getStatus()->isResetPending() || facade->getStatus()->awaitsReportAfterReset();
    if (awaitingQuiet)
        writeWaitingQuery();
    else
        sendBatch();
}

void UnlockP2State::sendBatch()
{
    Status* status = facade->getStatus();
    homingRequested = !(status->isTestmode() || status->isHomed());
    const bool fluidNC = status->isFluidNC();
    status->unlockBegins();

    QList<QSharedPointer<Message::GrblMessage>> batch;
    batch << line(fluidNC ? QByteArray() : QByteArrayLiteral("(VRX:Version)"))
          << line(fluidNC ? QByteArray() : QByteArrayLiteral("(VRX:Version)"))
          << line(fluidNC ? QByteArray() : QByteArrayLiteral("(VRX:R|00000)"))
          << line(fluidNC ? QByteArrayLiteral("$MI") : QByteArrayLiteral("(VRX:P|00000)"));
    // The homing is waited for as long as the machine's settings allow: they are read first (the
    // port was opened afresh, or a setting changed since).
    if (homingRequested)
        batch << line("$$");
    batch << line(homingRequested ? "$H" : "$X");
    for (const auto& message : batch)
        transport->writeMessage(message);

    // The reset selected G54 and cleared the tool length and G92 offsets, and the start-up lines
    // may have changed the modes since: the frame as it stood before the reset is made again as
    // it was made, the system and the tool length offset as such, and G92 only for what G92 held,
    // so that a program that selects a system, sets or cancels a tool length offset or G92
    // afterwards gets what it would have got without the reset.
    const std::optional<WorkFrame> kept = status->frameToRestore(homingRequested);
    if (!kept) {
        restore.reset();
        writeClosingLines();
        return;
    }
    restore.emplace(*kept, status->workFrame(), status->reportsInches());
    modesRead = false;
    writeLine("$G", [this](const QStringList& reply) {
        if (!restore)
            return;
        restore->modesAfterReset(reply);
        modesRead = true;
        restoreWhenKnown();
    });
    // The G92 offset comes back from where the machine stands now. The last report before the
    // reset may be older than the machine's stop (after a soft limit the controller answers
    // nothing until it is reset): the machine position comes from a report after the reset,
    // asked for now.
    writeWaitingQuery();
}

void UnlockP2State::writeLine(const QByteArray& text, std::function<void(const QStringList&)> done)
{
    const auto message = line(text);
    if (done) {
        GrblMessage* sent = message.data();
        connect(sent, &GrblMessage::msgFinished, this, [this, sent, done] {
            if (sent->getError() == 0 && active())
                done(sent->getResponse());
        });
    }
    transport->writeMessage(message);
}

void UnlockP2State::restoreWhenKnown()
{
    if (!restore || !modesRead || !active())
        return;
    const std::optional<Coordinates> position = facade->getStatus()->restoringPosition();
    if (restore->needsPosition() && !position)
        return;
    for (const QByteArray& text : restore->restoreLines(position.value_or(Coordinates{})))
        writeLine(text);
    modesRead = false;
    auto parameters = std::make_shared<QStringList>();
    writeLine("$#", [parameters](const QStringList& reply) { *parameters = reply; });
    writeLine("$G", [this, parameters](const QStringList& reply) { checkRestore(*parameters, reply); });
}

void UnlockP2State::checkRestore(const QStringList& parameters, const QStringList& modes)
{
    if (!restore)
        return;
    const bool matches = restore->readBackMatches(parameters, modes);
    const QList<QByteArray> lines = matches ? restore->keepLines() : restore->undoLines();
    restore.reset();
    for (const QByteArray& text : lines)
        writeLine(text);
    if (!matches)
        facade->getStatus()->restoreUndone();
    writeClosingLines();
}

void UnlockP2State::writeClosingLines()
{
    const Message::GrblMessagePtr dwell = Message::makeClosingDwell();
    // The dwell is answered only when everything before it is done. A failed dwell (the
    // controller in alarm after a failed homing) leads to the soft reset, never to the main state.
    Message::GrblMessage* dwellMessage = dwell.data();
    connect(dwellMessage, &Message::GrblMessage::msgFinished, this,
            [this, dwellMessage] { msgSent(dwellMessage->getError() == 0); });
    if (!homingRequested)
        writeLine("$$");
    transport->writeMessage(dwell);
    writeWaitingQuery();
}

void UnlockP2State::writeWaitingQuery()
{
    // Unanswered from now on: the wait ends within the silence's bound of this query.
    silence.queried();
    queryWritten();
    transport->writeMessage(Message::makeMessage<Message::Speed>(Message::StatusQuery));
}

void UnlockP2State::queryWritten()
{
    if (transport->homingUnderWay() && !homingQueried) {
        homingQueried = true;
        staleReports = queriesOwed;
    }
    ++queriesOwed;
}

void UnlockP2State::msgSent(bool succeeded)
{
    if (!succeeded || !active())
        return;
    facade->getStatus()->unlocked(homingRequested);
    Q_EMIT p2Finished();
}

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
