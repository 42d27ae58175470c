#pragma once

#include "vantrell/grbl/GrblMaschine.h"
#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/LineSource.h"
#include "vantrell/grbl/Status.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QStateMachine>

namespace GRBL {
class SenderSerialFast;
class SendSerialFastEthernet;
class BaseSender;

// The one object through which the program uses the machine link: it owns both transports,
// a connection state machine for each, and the controller status. Messages are forwarded to
// the selected transport only while the connection is in its main state; anything written at
// other times is dropped.
class GrblSender : public QObject
{
    Q_OBJECT
public:
    explicit GrblSender(QObject* parent = nullptr);
    ~GrblSender() override;

    Status* getStatus() { return &status; }
    // The transport chosen by the last valid setMachine, or null before the first.
    BaseSender* getTransport() const { return chosen; }
    // Lines other than jog lines are queued or unanswered: a job's program is on its way, and
    // a jog line written now would wait behind it.
    bool holdsLinesBesidesJogs() const;
    // The program ends: a controller on an open port is reset (a machine still moving, homing
    // included, stops), and nothing it says afterwards is taken in: its banner raises no alert
    // and starts nothing. No queued line follows the reset.
    void resetOnClose();

public Q_SLOTS:
    void setMachine(QSharedPointer<GrblMaschine>& machine);
    void writeMessage(QSharedPointer<GRBL::Message::GrblMessage>& message);
    void writeMessages(QList<QSharedPointer<GRBL::Message::GrblMessage> >& list);
    void writeLines(GRBL::LineSourcePtr source);
    void softReset();
    void unlock(bool test);

Q_SIGNALS:
    void sendMessage(QSharedPointer<GRBL::Message::GrblMessage> message);
    void sendMessages(QList<QSharedPointer<GRBL::Message::GrblMessage> > list);
    void sendLines(GRBL::LineSourcePtr source);
    void emitUnlock();
    void emitSoftReset();
    void emitUserSpace();
    void emitMainSpace();

private:
    void startMachine(QStateMachine& machine, BaseSender* transport);
    // Lets a message that reads positions from its answer learn the units the controller reports in.
    void inReportedUnits(const QSharedPointer<Message::GrblMessage>& message) const;

    SenderSerialFast* serial;
    SendSerialFastEthernet* ethernet;
    Status status;
    QStateMachine serialMachine;
    QStateMachine ethernetMachine;
    BaseSender* chosen = nullptr;
    QStateMachine* chosenMachine = nullptr;
    // An unlock asked for while the chosen machine was still starting; raised once it runs.
    bool unlockPending = false;
    // Machines asked to stop that have not stopped yet.
    QSet<QStateMachine*> stopping;
};

} // namespace GRBL
