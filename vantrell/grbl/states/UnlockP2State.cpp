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
    if (status->isHomed()) {
        const QVector3D w = status->getWPos();
        batch << line(QStringLiteral("G92X%1Y%2Z%3")
                          .arg(formatGcodeNumber(w.x()), formatGcodeNumber(w.y()), formatGcodeNumber(w.z()))
                          .toLatin1());
    }
    batch << line("$$");
    const Message::GrblMessagePtr dwell = Message::makeClosingDwell();
    // The dwell is answered only when everything before it is done. A failed dwell (the
    // controller in alarm after a failed homing) leads to the soft reset, never to the main state.
    Message::GrblMessage* dwellMessage = dwell.data();
    connect(dwellMessage, &Message::GrblMessage::msgFinished, this,
            [this, dwellMessage] { msgSent(dwellMessage->getError() == 0); });
    batch << dwell << Message::makeMessage<Message::Speed>(Message::StatusQuery);

    for (const auto& message : batch)
        transport->writeMessage(message);
}

void UnlockP2State::msgSent(bool succeeded)
{
    if (!succeeded || !active())
        return;
    if (homingRequested)
        facade->getStatus()->setHomed(true);
    Q_EMIT p2Finished();
}

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
