#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/jobs/ProjectState.h"

#include <QPointer>
#include <QVector3D>

// The jog step: turns a jog vector that may change at any time into a stream of short relative
// "$J=" jog lines, one at a time. Each pass looks at the door, then at the vector, sends one line
// and waits for its reply; the step ends when the vector has become (nearly) zero or the door is
// open. Step length and feed follow the vector's size and the machine's maximum rate and
// acceleration.
//
// Two regions run side by side: the vector region, whose two states swap on every jog event and
// take its vector (so the vector can change while a line is on its way), and the motion region
// Door -> Zero -> Jog -> Door.
//
// A jog that ends at Zero after it has moved the machine also cancels the jog motions the
// controller still has planned, so the machine stops when the vector does. A step that is left
// and entered again while its last line is still on its way sends nothing until that line is
// answered: only one jog line is ever in the controller.
//
// A jog line never waits behind other lines: while the link holds queued or unanswered lines
// that are not jog lines (a job's program), the step sends nothing and ends. Nor does it move the
// machine under a job that holds it with nothing queued: while a job runs, is paused or waits at
// one of its prompts (a tool change: the program would go on from wherever the jog left the
// tool), the step sends nothing and ends, except at a prompt that asks the user to jog. Nor is a refused
// jog line (beyond the travel, machine not idle) sent again and again: the step tells the user
// why, once, and ends. Either way it then waits for the release: it sends nothing more until
// the vector has been zero. A reset of the link drops the line on its way, so linkReset forgets
// it, and the vector with it.
class JogState : public ProjectState
{
    Q_OBJECT
public:
    // Used while the machine's own values are unknown ("$$" not yet answered) or unusable.
    static constexpr double DefaultMaxRate = 2500;    // mm/min
    static constexpr double DefaultAcceleration = 14; // mm/s²

    explicit JogState(QState* parent = nullptr);

    // True when the vector's length is at most 0.001 (or is not a number).
    bool checkIsZero() const;
    // A refused or held-back jog waits for the vector to become zero before it sends again.
    bool isWaitingForRelease() const { return waitingForRelease; }
    // A jog line has been written and not yet answered.
    bool hasLineOnItsWay() const { return !inFlight.isNull(); }
    // The link was reset: the line on its way will never be answered, and the jog starts from
    // rest with the next deflection.
    void linkReset();
    QVector3D getVector() const { return vector; }

    // The jog line for the vector, with the machine's smallest maximum rate (mm/min) and
    // acceleration (mm/s²) of the three axes; a limit that is zero, negative or not finite is
    // replaced by its default.
    static QString jogLine(const QVector3D& vector, double maxRate, double acceleration);

Q_SIGNALS:
    void doorOpen();
    void doorClosed();
    void isZero();
    void isNotZero();
    void jogSent();
    // The controller took a jog line made from this vector: the machine moved its way.
    void jogAccepted(QVector3D vector);

public Q_SLOTS:
    void onEntryDoor();
    void onEntryZero();
    void onEntryJog();
    void messageJogSent();
    // Zeroes the vector when the controller reports the door open.
    void messageCheckDoor(bool open);

protected:
    void onEntry(QEvent* event) override;

private:
    void cancelPlannedJog();
    // The link holds lines that are not jog lines, or a job holds the machine.
    static bool linkBusy();
    // Tells the user, once per refusal, why the controller refused the jog.
    static void reportRefusal(int refusal);

    QVector3D vector;
    // The jog line waiting for its reply; null once answered or dropped by the link.
    QPointer<GRBL::Message::GrblMessage> inFlight;
    // The vector the line in flight was made from (the vector may change before its reply).
    QVector3D inFlightVector;
    // Jog lines went out since the last cancel: the controller may still have motion planned.
    bool moving = false;
    bool waitingForRelease = false;
};
