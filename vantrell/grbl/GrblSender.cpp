#include "vantrell/grbl/GrblSender.h"

#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/Probe.h"
#include "vantrell/grbl/SendSerialFastEthernet.h"
#include "vantrell/grbl/SenderSerialFast.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/grbl/states/GRBLState.h"

namespace GRBL {

GrblSender::GrblSender(QObject* parent)
    : QObject(parent), serial(new SenderSerialFast(this)), ethernet(new SendSerialFastEthernet(this))
{
    startMachine(serialMachine, serial);
    startMachine(ethernetMachine, ethernet);
}

GrblSender::~GrblSender() = default;

void GrblSender::startMachine(QStateMachine& machine, BaseSender* transport)
{
    auto* top = new STATES::GRBLState();
    top->init(this, transport);
    machine.addState(top);
    machine.setInitialState(top);
    // A machine started anew enters its user state only from the event loop: an unlock asked
    // for before that is raised again once it runs.
    connect(&machine, &QStateMachine::started, this, [this, &machine] {
        if (unlockPending && chosenMachine == &machine) {
            unlockPending = false;
            Q_EMIT emitUnlock();
        }
    });
    // A machine chosen again while its stop was still pending starts anew once it has stopped.
    connect(&machine, &QStateMachine::stopped, this, [this, &machine] {
        stopping.remove(&machine);
        if (chosenMachine == &machine)
            machine.start();
    });
    machine.start();
}

void GrblSender::setMachine(QSharedPointer<GrblMaschine>& machine)
{
    if (!machine)
        return;
    BaseSender* transport = nullptr;
    QStateMachine* other = nullptr;
    if (machine->isValid() && machine->getType() == GrblMaschine::Serial) {
        qCDebug(lcGrbl) << "GRBL::GrblSender::setMachine" << "USB";
        transport = serial;
        chosenMachine = &serialMachine;
        other = &ethernetMachine;
    } else if (machine->isValid() && machine->getType() == GrblMaschine::Network) {
        qCDebug(lcGrbl) << "GRBL::GrblSender::setMachine" << "Ethernet";
        transport = ethernet;
        chosenMachine = &ethernetMachine;
        other = &serialMachine;
    } else {
        return;
    }

    // A running machine stops from the event loop.
    if (other->isRunning())
        stopping.insert(other);
    other->stop();
    if (!chosenMachine->isRunning())
        chosenMachine->start();
    unlockPending = false;

    for (BaseSender* t : {static_cast<BaseSender*>(serial), static_cast<BaseSender*>(ethernet)}) {
        disconnect(this, &GrblSender::sendMessage, t, &BaseSender::writeMessage);
        disconnect(this, &GrblSender::sendMessages, t, &BaseSender::writeMessages);
        disconnect(this, &GrblSender::sendLines, t, &BaseSender::writeLines);
        disconnect(t, &BaseSender::grblinfo, &status, &Status::parseString);
        disconnect(t, &BaseSender::messageComplete, &status, &Status::parseMessage);
    }
    connect(this, &GrblSender::sendMessage, transport, &BaseSender::writeMessage);
    connect(this, &GrblSender::sendMessages, transport, &BaseSender::writeMessages);
    connect(this, &GrblSender::sendLines, transport, &BaseSender::writeLines);
    connect(transport, &BaseSender::grblinfo, &status, &Status::parseString);
    connect(transport, &BaseSender::messageComplete, &status, &Status::parseMessage);
    chosen = transport;

    // A newly chosen machine is homed again at its next unlock unless the user unlocks in test
    // mode, and its banner must be seen anew.
    status.machineChosen();
    transport->setMachine(machine);
}

bool GrblSender::holdsLinesBesidesJogs() const
{
    return chosen && chosen->holdsLinesBesidesJogs();
}

void GrblSender::resetOnClose()
{
    if (!chosen || chosen->hasFailed())
        return;
    disconnect(chosen, &BaseSender::grblinfo, &status, &Status::parseString);
    disconnect(chosen, &BaseSender::messageComplete, &status, &Status::parseMessage);
    // Answers already on their way would free room for what is queued, and the polls go on until
    // the program has ended: nothing follows the reset.
    chosen->writeLast(Message::makeMessage<Message::Speed>(Message::SoftReset));
}

void GrblSender::writeMessage(QSharedPointer<Message::GrblMessage>& message)
{
    if (!status.isReadyToSend())
        return;
    inReportedUnits(message);
    Q_EMIT sendMessage(message);
}

void GrblSender::writeMessages(QList<QSharedPointer<Message::GrblMessage> >& list)
{
    if (!status.isReadyToSend())
        return;
    for (const auto& message : qAsConst(list))
        inReportedUnits(message);
    Q_EMIT sendMessages(list);
}

void GrblSender::inReportedUnits(const QSharedPointer<Message::GrblMessage>& message) const
{
    // A probe reads its own line, which the controller prints in the units it reports in.
    if (auto* probe = qobject_cast<Message::Probe*>(message.data()))
        probe->setStatus(&status);
}

void GrblSender::writeLines(LineSourcePtr source)
{
    if (status.isReadyToSend())
        Q_EMIT sendLines(source);
}

void GrblSender::softReset()
{
    Q_EMIT emitSoftReset();
}

void GrblSender::unlock(bool test)
{
    status.setTestmode(test);
    if (chosenMachine && (!chosenMachine->isRunning() || stopping.contains(chosenMachine))) {
        unlockPending = true;
        return;
    }
    Q_EMIT emitUnlock();
}

} // namespace GRBL
