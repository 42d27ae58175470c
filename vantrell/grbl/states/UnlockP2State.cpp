#include "vantrell/grbl/states/UnlockP2State.h"

#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GcodeNumber.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Speed.h"

#include <QFinalState>
#include <QTimer>

namespace GRBL {
namespace STATES {
namespace CHILD {

namespace {
QSharedPointer<Message::GrblMessage> line(const QByteArray& text)
{
    auto message = Message::makeMessage<Message::GrblMessage>(Message::GrblMessage::Queued);
    message->setData(text);
    return message;
}
} // namespace

UnlockP2State::UnlockP2State(QState* parent) : BaseState(parent), keepAlive(makeTimer(1000))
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
    connect(facade->getStatus(), &Status::emitStatus, this, &UnlockP2State::positionReported);
    send->addTransition(this, &UnlockP2State::p2Finished, done);
}

void UnlockP2State::onEntry(QEvent* event)
{
    QState::onEntry(event);
    keepAlive->start();
}

void UnlockP2State::onExit(QEvent* event)
{
    keepAlive->stop();
    QState::onExit(event);
}

void UnlockP2State::sendCont()
{
    transport->writeMessage(Message::makeMessage<Message::Speed>(Message::StatusQuery));
    transport->writeMessage(Message::makeMessage<Message::Speed>(Message::CycleStart));
}

void UnlockP2State::onEntryS1()
{
    if (!facade) {
        qCDebug(lcGrbl) << "GRBL::STATES::CHILD::UnlockP2State::onEntryS1" << "Sender not set";
        return;
    }
    Status* status = facade->getStatus();
    homingRequested = false;
    restoreWritten = false;
    const bool fluidNC = status->isFluidNC();

    QList<QSharedPointer<Message::GrblMessage>> batch;
    batch << line(fluidNC ? QByteArray() : QByteArrayLiteral("(VRX:Version)"))
          << line(fluidNC ? QByteArray() : QByteArrayLiteral("(VRX:Version)"))
          << line(fluidNC ? QByteArray() : QByteArrayLiteral("(VRX:R|00000)"))
          << line(fluidNC ? QByteArrayLiteral("$MI") : QByteArrayLiteral("(VRX:P|00000)"));
    if (status->isTestmode() || status->isHomed()) {
        batch << line("$X");
    } else {
        batch << line("$H");
        homingRequested = true;
    }
    for (const auto& message : batch)
        transport->writeMessage(message);

    // A homed machine gets its work offset back with G92. The reset cleared it, and the last
    // report before the reset may be older than the machine's stop (after a soft limit the
    // controller answers nothing until it is reset): the machine position comes from a report
    // after the reset, asked for now; the rest of the batch follows that report.
    awaitingPosition = status->isHomed() && status->isOffsetKept();
    if (status->isHomed() && !awaitingPosition)
        status->zeroNotRestored();
    if (awaitingPosition) {
        transport->writeMessage(Message::makeMessage<Message::Speed>(Message::StatusQuery));
        positionReported();
    } else {
        writeClosingLines();
    }
}

void UnlockP2State::positionReported()
{
    if (!awaitingPosition || !active())
        return;
    const std::optional<QVector3D> work = facade->getStatus()->restoringWorkPosition();
    if (!work)
        return;
    awaitingPosition = false;
    restoreWritten = true;
    transport->writeMessage(line(QStringLiteral("G92X%1Y%2Z%3")
                                     .arg(formatGcodeNumber(work->x()), formatGcodeNumber(work->y()),
                                          formatGcodeNumber(work->z()))
                                     .toLatin1()));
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
    transport->writeMessage(line("$$"));
    transport->writeMessage(dwell);
    transport->writeMessage(Message::makeMessage<Message::Speed>(Message::StatusQuery));
}

void UnlockP2State::msgSent(bool succeeded)
{
    if (!succeeded || !active())
        return;
    Status* status = facade->getStatus();
    if (homingRequested)
        status->setHomed(true);
    // Restored, or given up: after a homing the old offset no longer fits the machine position.
    if (restoreWritten)
        status->offsetRestored();
    else
        status->dropKeptOffset();
    Q_EMIT p2Finished();
}

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
