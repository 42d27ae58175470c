/*
 * Turns a held jog control into a chain of short "$J=" lines. Of two parallel regions, one takes
 * each new vector into the shared member, while the other loops through door test, zero test and
 * jog line, going round again only once the line is answered. The step ends when the door is open,
 * the vector is zero, other work occupies the machine or a release is awaited. The flags moving,
 * waitingForRelease and inFlight keep their values between entries.
 */
#include "vantrell/jobs/JogState.h"

#include "vantrell/app/InfoDialog.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/JogMessage.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/jobs/GcodeProjectTransition.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/JogToPositionEvent.h"
#include "vantrell/jobs/jogXYZState.h"
#include "vantrell/settings/Machine_Settings.h"

#include <QFinalState>

#include <cmath>
#include <limits>

using GRBL::Message::GrblMessage;
using GRBL::Message::GrblMessagePtr;

namespace {

// Rejects NaN and infinity as well as zero and negative values, which jogLine could not divide by
// or use as a bound.
bool usable(double limit)
{
    return std::isfinite(limit) && limit > 0;
}

// The smallest of the machine's values first, first + 1 and first + 2 (the three axes), or the
// fallback while any of them is unusable.
double machineLimit(int first, double fallback)
{
    const Machine_Settings* page = Maschine::instance()->getMachine_settings();
    if (!page)
        return fallback;
    double limit = std::numeric_limits<double>::infinity();
    for (int number = first; number < first + 3; ++number) {
        const double value = page->getSettingValue(number);
        if (!usable(value))
            return fallback;
        // The slowest axis limits every direction: 5000, 5000 and 800 give 800.
        limit = std::min(limit, value);
    }
    return limit;
}

} // namespace

JogState::JogState(QState* parent) : ProjectState(parent)
{
    auto* regions = new QState(QState::ParallelStates, this);
    setInitialState(regions);
    // A child of the step itself, not of a region, so reaching it leaves both regions and finishes
    // the step.
    auto* final = new QFinalState(this);

    auto* vectorRegion = new QState(regions);
    auto* first = new jogXYZState(&vector, vectorRegion);
    // Two equal steps take turns, so that each JogToPositionEvent enters a state and runs the
    // entered handler below.
    auto* second = new jogXYZState(&vector, vectorRegion);
    vectorRegion->setInitialState(first);
    auto* toSecond = new GcodeProjectTransition(JogToPositionEvent::Id);
    toSecond->setTargetState(second);
    first->addTransition(toSecond);
    auto* toFirst = new GcodeProjectTransition(JogToPositionEvent::Id);
    toFirst->setTargetState(first);
    second->addTransition(toFirst);
    // A zero vector from the control is its release, whether it arrives with the step or while
    // it runs, and even while the door is open (the step then ends at its door test, before it
    // would look at the vector).
    for (QState* taking : {static_cast<QState*>(first), static_cast<QState*>(second)})
        connect(taking, &QState::entered, this, [this] {
            if (checkIsZero())
                waitingForRelease = false;
        });

    auto* motionRegion = new QState(regions);
    auto* door = new QState(motionRegion);
    auto* zero = new QState(motionRegion);
    auto* jog = new QState(motionRegion);
    motionRegion->setInitialState(door);
    door->addTransition(this, &JogState::doorClosed, zero);
    door->addTransition(this, &JogState::doorOpen, final);
    zero->addTransition(this, &JogState::isZero, final);
    zero->addTransition(this, &JogState::isNotZero, jog);
    jog->addTransition(this, &JogState::jogSent, door);

    connect(door, &QState::entered, this, &JogState::onEntryDoor);
    connect(zero, &QState::entered, this, &JogState::onEntryZero);
    connect(jog, &QState::entered, this, &JogState::onEntryJog);

    if (GRBL::GrblSender* sender = Maschine::instance()->getSender())
        connect(sender->getStatus(), &GRBL::Status::emitDoorOpen, this, &JogState::messageCheckDoor);
}

bool JogState::checkIsZero() const
{
    // The negated comparison makes a NaN length count as zero too.
    const bool zero = !(vector.length() > 0.001f);
    qCDebug(lcJobs) << "JogState::checkIsZero" << zero << vector;
    return zero;
}

QString JogState::jogLine(const QVector3D& vector, double maxRate, double acceleration)
{
    if (!usable(maxRate))
        maxRate = DefaultMaxRate;
    if (!usable(acceleration))
        acceleration = DefaultAcceleration;
    const float s = std::max({std::fabs(vector.x()), std::fabs(vector.y()), std::fabs(vector.z())});
    // The fourth power keeps small deflections slow. With a rate of 1000 and an acceleration of
    // 500, the vector (0.5, 0, 0) gives s4 0.0625, feed 62.5, dt at its floor of 0.01 and length
    // 0.0104, so the line carries X0.0104 and F62.
    const float s4 = s * s * s * s;
    // The feed in mm/min, never below 1 nor above the machine's rate (a vector longer than 1).
    const double feed = qBound(1.0, double(s4) * maxRate, maxRate);
    const double dt = std::max(std::sqrt(feed / 60) / (2 * acceleration * 14), 0.01);
    const float length = float(dt * feed / 60);
    QVector3D step = vector.normalized() * length;
    // A step that is not finite becomes zero, so "nan" or "inf" never gets into the line.
    if (!std::isfinite(step.x()) || !std::isfinite(step.y()) || !std::isfinite(step.z()))
        step = QVector3D();
    return QStringLiteral("$J=G21G91X%1Y%2Z%3F%4\n")
        .arg(QString::number(step.x(), 'f', 4), QString::number(step.y(), 'f', 4),
             QString::number(step.z(), 'f', 4), QString::number(int(feed)));
}

void JogState::onEntry(QEvent* event)
{
    // Runs before the inner states are entered, so the door and zero tests already see a vector
    // brought by the event.
    if (jogXYZState::takeVector(event, vector))
        qCDebug(lcJobs) << "JogState::onEntry" << vector;
}

void JogState::onEntryDoor()
{
    qCDebug(lcJobs) << "JogState::onEntryDoor";
    GRBL::GrblSender* sender = Maschine::instance()->getSender();
    if (!sender || sender->getStatus()->isDoorOpen()) {
        // An open door cancels the controller's jog motions by itself.
        moving = false;
        Q_EMIT doorOpen();
    } else {
        Q_EMIT doorClosed();
    }
}

void JogState::onEntryZero()
{
    const bool zero = checkIsZero();
    qCDebug(lcJobs) << "JogState::onEntryZero" << zero << vector;
    if (zero) {
        waitingForRelease = false;
        // Sends nothing while moving is false, as the busy branch below leaves it, so the release
        // after a blocked jog sends no cancel.
        cancelPlannedJog();
        Q_EMIT isZero();
    } else if (waitingForRelease) {
        // A control still held after a refusal or a busy link gets no further line until a zero
        // vector has been seen.
        Q_EMIT isZero();
    } else if (linkBusy()) {
        qCDebug(lcJobs) << "JogState::onEntryZero" << "program lines on their way or a job holds the machine: no jog";
        // What was jogged before is left to end by itself: a jog cancel now could reach the
        // controller while it plans the program's first moves.
        moving = false;
        waitingForRelease = true;
        Q_EMIT isZero();
    } else {
        Q_EMIT isNotZero();
    }
}

void JogState::onEntryJog()
{
    qCDebug(lcJobs) << "JogState::onEntryJog";
    if (inFlight) {
        // Sent before the step was last left; its reply moves the step on.
        qCDebug(lcJobs) << "JogState::onEntryJog" << "line in flight";
        return;
    }
    GrblMessagePtr message = GRBL::Message::makeMessage<GRBL::Message::JogMessage>();
    message->setData(jogLine(vector, machineLimit(110, DefaultMaxRate), machineLimit(120, DefaultAcceleration))
                         .toUtf8());
    connect(message.data(), &GrblMessage::msgFinished, this, &JogState::messageJogSent);
    if (GRBL::GrblSender* sender = Maschine::instance()->getSender()) {
        qCDebug(lcJobs) << "JogState::onEntryJog" << "write Message";
        inFlight = message.data();
        // Kept apart because vector may change before the reply, and jogAccepted has to name what
        // was sent.
        inFlightVector = vector;
        moving = true;
        sender->writeMessage(message);
    }
}

void JogState::messageJogSent()
{
    qCDebug(lcJobs) << "JogState::messageJogSent";
    if (const auto* jog = qobject_cast<const GRBL::Message::JogMessage*>(inFlight.data())) {
        if (const int refusal = jog->refusal()) {
            waitingForRelease = true;
            reportRefusal(refusal);
        } else if (jog->getError() == 0) {
            Q_EMIT jogAccepted(inFlightVector);
        }
    }
    // Must come before jogSent: the signal leads through the door and zero tests back to
    // onEntryJog, which would return without sending while a line is still in flight.
    inFlight.clear();
    Q_EMIT jogSent();
}

void JogState::linkReset()
{
    // Forgets the unanswered line, which would otherwise keep onEntryJog from sending again.
    inFlight.clear();
    moving = false;
    waitingForRelease = false;
    vector = QVector3D();
}

bool JogState::linkBusy()
{
    const GRBL::GrblSender* sender = Maschine::instance()->getSender();
    return (sender && sender->holdsLinesBesidesJogs()) || Maschine::instance()->jobHoldsMachine();
}

void JogState::reportRefusal(int refusal)
{
    const QString reason = refusal == GRBL::Message::JogMessage::BeyondTravel
                               ? tr("Jog target exceeds machine travel")
                               : tr("Jogging is possible only while the machine is idle");
    qCDebug(lcJobs) << "JogState::messageJogSent" << "refused:" << reason;
    InfoDialog::instance()->showInfo(reason);
}

void JogState::messageCheckDoor(bool)
{
    GRBL::GrblSender* sender = Maschine::instance()->getSender();
    // Reads the status itself instead of the signal's argument. The cleared vector keeps the old
    // direction from resuming once the door closes; a new event has to bring one.
    if (sender && sender->getStatus()->isDoorOpen())
        vector = QVector3D();
}

void JogState::cancelPlannedJog()
{
    GRBL::GrblSender* sender = Maschine::instance()->getSender();
    if (!moving || !sender)
        return;
    // Cleared before writing, so further zero vectors send no second cancel until another jog line
    // goes out.
    moving = false;
    GrblMessagePtr cancel = GRBL::Message::makeMessage<GRBL::Message::Speed>(GRBL::Message::JogCancel);
    sender->writeMessage(cancel);
}
