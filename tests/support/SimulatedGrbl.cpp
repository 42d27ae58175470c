#include "tests/support/SimulatedGrbl.h"

#include "tests/support/MotionPlanner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

using GrblSim::Axes;
using GrblSim::GcodeAction;
using GrblSim::Move;
using GrblSim::ProgramFlow;

namespace {

// GRBL error and alarm numbers the firmware logic gives itself (the parser's are in
// GcodeInterpreter).
enum Error {
    BadNumberFormat = 2,
    InvalidStatement = 3,
    NegativeValue = 4,
    SettingDisabled = 5,
    IdleError = 8,
    SystemGcLock = 9,
    LineOverflow = 11,
    TravelExceeded = 15,
};
enum Alarm {
    HardLimit = 1,
    SoftLimit = 2,
    AbortCycle = 3,
    ProbeFailInitial = 4,
    ProbeFailContact = 5,
    HomingFailReset = 6,
    HomingFailPullOff = 8,
    HomingFailApproach = 9,
};

constexpr int maxLineLength = 80;
constexpr int maxFluidNCLineLength = 255;
constexpr double minHomingMs = 20;   // homing takes a moment even with instant motion
// Homing searches a switch over up to 1.5 times the travel, then locates it over up to five times
// the pull-off, and pulls off.
constexpr double homingSearchScalar = 1.5;
constexpr double homingLocateScalar = 5;

QByteArray errorReply(int error)
{
    return error == 0 ? QByteArrayLiteral("ok") : "error:" + QByteArray::number(error);
}

// A received line as the firmware reads it: blanks, control characters, '/' and comments in
// "( )" or after ';' dropped, letters in upper case.
QByteArray readLine(const QByteArray& received)
{
    QByteArray line;
    bool inComment = false;
    for (const char c : received) {
        if (inComment) {
            inComment = c != ')';
        } else if (c == '(') {
            inComment = true;
        } else if (c == ';') {
            break;
        } else if (uchar(c) > ' ' && c != '/') {
            line.append(char(std::toupper(uchar(c))));
        }
    }
    return line;
}

} // namespace

SimulatedGrbl::SimulatedGrbl(QObject* parent) : QObject(parent), planner(new GrblSim::MotionPlanner(this))
{
    busyTimer.setSingleShot(true);
    busyTimer.setTimerType(Qt::PreciseTimer);
    connect(&busyTimer, &QTimer::timeout, this, [this] {
        const auto action = std::exchange(afterBusy, {});
        if (action)
            action();
    });
    holdTimer.setSingleShot(true);
    connect(&holdTimer, &QTimer::timeout, this, [this] {
        if (hold == Hold::Decelerating)
            hold = Hold::Stopped;
    });
    connect(planner, &GrblSim::MotionPlanner::blockFinished, this, &SimulatedGrbl::retryWaitingLine);
}

SimulatedGrbl::~SimulatedGrbl() = default;

void SimulatedGrbl::setDoor(int doorState)
{
    door = qBound(-1, doorState, 3);
    updateMotionHold();
}

void SimulatedGrbl::setStatusMode(int mode)
{
    // $10 bit 0 set: machine positions; clear: work positions.
    settings.setValue(10, mode == 1 ? 0 : 1);
}

void SimulatedGrbl::execute(const QByteArray& received)
{
    // Stopped at a limit, the firmware reads no line until it is reset.
    if (limitStop != LimitStop::None)
        return;
    const QByteArray line = readLine(received);
    if (line.size() > (fluidNC ? maxFluidNCLineLength : maxLineLength))
        return finish(LineOverflow);
    if (!fluidNC) {
        const QByteArray reply = kitBoard.reply(received);
        if (!reply.isEmpty())
            Q_EMIT lineOut(reply);
    } else {
        // FluidNC's own "$" commands keep the case and the blanks of their values.
        const GrblSim::FluidNCBoard::Reply reply = fluidBoard.execute(received.trimmed());
        if (reply.handled) {
            for (const QByteArray& out : reply.lines)
                Q_EMIT lineOut(out);
            return finish(reply.error);
        }
    }
    if (line.startsWith('$'))
        executeSystem(line.mid(1));
    else
        executeProgram(line);
}

void SimulatedGrbl::reject(int error)
{
    if (limitStop != LimitStop::None)
        return;
    finish(error);
}

void SimulatedGrbl::realtime(char byte)
{
    // Stopping at a limit, only the status query and the reset act.
    if (limitStop != LimitStop::None && byte != '?' && byte != 0x18)
        return;
    switch (uchar(byte)) {
    case '?': reportStatus(); break;
    case '!': feedHold(); break;
    case '~': cycleStart(); break;
    case 0x18: softReset(); break;
    case 0x84: // safety door: stop, then wait for cycle start
        if (door < 0 && mode == Mode::Idle)
            setDoor(0);
        break;
    case 0x85: cancelJog(); break;
    default: queueOverride(uchar(byte)); break;
    }
}

// The firmware sets one flag per override command and applies the flags once per pass of its
// main loop: the same command twice in one pass counts once (two 0x91 give +10 %, not +20 %).
void SimulatedGrbl::queueOverride(uchar byte)
{
    if (pendingOverrides.isEmpty())
        QMetaObject::invokeMethod(this, &SimulatedGrbl::applyOverrides, Qt::QueuedConnection);
    if (!pendingOverrides.contains(char(byte)))
        pendingOverrides.append(char(byte));
}

void SimulatedGrbl::applyOverrides()
{
    // Within a pass a reset to 100 % comes before the steps.
    QByteArray commands = std::exchange(pendingOverrides, {});
    std::sort(commands.begin(), commands.end(), [](char a, char b) { return uchar(a) < uchar(b); });
    for (const char command : qAsConst(commands))
        reporter.applyOverride(uchar(command));
}

void SimulatedGrbl::reportStatus()
{
    // The firmware does not report while homing, nor while it waits for the reset after a limit.
    if (mode == Mode::Home || limitStop == LimitStop::Halted)
        return;
    GrblSim::StatusReporter::Machine m;
    m.state = stateName().toLatin1();
    m.position = floatPosition();
    m.workOffset = gcode.workOffset();
    m.workPosition = (qRound(settings.value(10)) & 1) == 0;
    m.feed = qRound(planner->currentFeed());
    m.speed = gcode.modal().spindle == 5 ? 0 : qRound(gcode.modal().speed);
    m.busy = !quiet();
    m.inches = reportsInches();
    Q_EMIT lineOut(reporter.report(m));
}

void SimulatedGrbl::powerUp()
{
    if (std::exchange(freshEeprom, false)) {
        // The settings read failed: the firmware restores and prints them before its banner.
        Q_EMIT lineOut("error:7");
        settings.restoreDefaults();
        for (const QByteArray& setting : settings.listing())
            Q_EMIT lineOut(setting);
    }
    planner->clear();
    planner->setPosition({});
    // With homing enabled the machine starts locked.
    mode = settings.value(22) != 0 ? Mode::Alarm : Mode::Idle;
    restart(true);
}

void SimulatedGrbl::linkLost()
{
    restart(false);
}

GrblSim::Axes SimulatedGrbl::machinePosition() const
{
    return floatPosition();
}

QString SimulatedGrbl::stateName() const
{
    if (limitStop == LimitStop::Decelerating)
        return QStringLiteral("Hold:1");
    if (door >= 0)
        return QStringLiteral("Door:") + QString::number(door);
    switch (mode) {
    case Mode::Alarm: return QStringLiteral("Alarm");
    case Mode::Check: return QStringLiteral("Check");
    case Mode::Home: return QStringLiteral("Home");
    case Mode::Sleep: return QStringLiteral("Sleep");
    case Mode::Idle: break;
    }
    if (hold == Hold::Decelerating)
        return QStringLiteral("Hold:1");
    if (hold == Hold::Stopped)
        return QStringLiteral("Hold:0");
    if (planner->isEmpty())
        return QStringLiteral("Idle");
    return jogging() ? QStringLiteral("Jog") : QStringLiteral("Run");
}

void SimulatedGrbl::finish(int error, std::function<void()> then)
{
    auto deliver = [this, reply = errorReply(error), then = std::move(then)] {
        Q_EMIT answered(reply);
        if (then)
            then();
    };
    runAfter(replyLatencyMs, std::move(deliver));
}

void SimulatedGrbl::runAfter(double ms, std::function<void()> action)
{
    if (ms <= 0) {
        action();
        return;
    }
    afterBusy = std::move(action);
    busyTimer.start(int(std::ceil(ms)));
}

void SimulatedGrbl::executeSystem(const QByteArray& command)
{
    if (command.startsWith("J="))
        return executeJog(command.mid(2));
    if (command.isEmpty()) {
        Q_EMIT lineOut("[HLP:$$ $# $G $I $N $x=val $Nx=line $J=line $SLP $C $X $H ~ ! ? ctrl-x]");
        return finish(0);
    }
    if (command == "G") {
        Q_EMIT lineOut(gcode.parserState());
        return finish(0);
    }
    if (command == "C")
        return toggleCheckMode();
    if (command == "X") {
        if (mode == Mode::Alarm) {
            Q_EMIT lineOut("[MSG:Caution: Unlocked]");
            mode = Mode::Idle;
        }
        return finish(0);
    }
    if (command == "$") {
        if (!planner->isEmpty() || hold != Hold::None)
            return finish(IdleError); // too long to print during a cycle
        for (const QByteArray& setting : settings.listing())
            Q_EMIT lineOut(setting);
        return finish(0);
    }

    // The rest only while idle or in alarm.
    if (!quiet() || (mode != Mode::Idle && mode != Mode::Alarm))
        return finish(IdleError);
    if (command == "H")
        return home();
    if (command == "#") {
        for (const QByteArray& parameter : gcode.parameters(reportsInches()))
            Q_EMIT lineOut(parameter);
        Q_EMIT lineOut(probeReport());
        return finish(0);
    }
    if (command == "I") {
        Q_EMIT lineOut(fluidNC ? "[VER:3.7 FluidNC v3.7.8:]" : "[VER:1.1h.20190830:]");
        Q_EMIT lineOut(fluidNC ? "[OPT:PHS]" : "[OPT:V,15,128]");
        return finish(0);
    }
    if (command == "N") {
        for (int i = 0; i < 2; ++i)
            Q_EMIT lineOut("$N" + QByteArray::number(i) + '=' + startupLines[i]);
        return finish(0);
    }
    if (command == "SLP") {
        mode = Mode::Sleep;
        Q_EMIT lineOut("[MSG:Sleeping]");
        return finish(0);
    }
    settingsCommand(command);
}

// "$RST=…", "$Nx=line" and "$x=value".
void SimulatedGrbl::settingsCommand(const QByteArray& command)
{
    const int equals = command.indexOf('=');
    if (equals < 0)
        return finish(InvalidStatement);
    const QByteArray key = command.left(equals);
    const QByteArray value = command.mid(equals + 1);
    if (key == "RST") {
        if (value != "$" && value != "#" && value != "*")
            return finish(InvalidStatement);
        if (value != "#")
            settings.restoreDefaults();
        if (value != "$")
            gcode.clearStoredOffsets();
        if (value == "*") {
            for (QByteArray& line : startupLines)
                line.clear();
        }
        // The firmware says so, answers the line, then resets itself as 0x18 does: what is still
        // in the receive buffer is lost unanswered, and the banner follows.
        Q_EMIT lineOut("[MSG:Restoring defaults]");
        return finish(0, [this] { softReset(); });
    }
    if (key == "N0" || key == "N1") {
        // The firmware runs the line to check it, and stores it only when it ran.
        if (!value.isEmpty()) {
            if (const int error = runStoredLine(value))
                return finish(error);
        }
        startupLines[key[1] - '0'] = value;
        return finish(0);
    }
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    if (!isNumber || !settings.contains(number))
        return finish(InvalidStatement);
    bool isValue = false;
    const double v = value.toDouble(&isValue);
    if (!isValue)
        return finish(BadNumberFormat);
    if (v < 0)
        return finish(NegativeValue);
    settings.setValue(number, v);
    finish(0);
}

void SimulatedGrbl::executeProgram(const QByteArray& line)
{
    if (line.isEmpty())
        return finish(0);
    if (mode == Mode::Alarm || mode == Mode::Sleep || jogging())
        return finish(SystemGcLock);
    const GcodeAction action = gcode.interpret(line);
    if (action.error != 0)
        return finish(action.error);
    // With soft limits on, a move beyond travel is never run, in check mode too. The firmware
    // checks it before it waits for room in the planner; a probing move once the machine has
    // caught up.
    const bool beyondTravel = settings.value(20) != 0
                              && std::any_of(action.moves.begin(), action.moves.end(),
                                             [this](const Move& move) { return !withinTravel(move.target); });
    if (beyondTravel && !action.synchronous)
        return stopAtSoftLimit();
    if (mode == Mode::Check) {
        gcode.commit(action);
        return finish(0);
    }
    carryOut(action, beyondTravel);
}

void SimulatedGrbl::carryOut(const GcodeAction& action, bool beyondTravel)
{
    // With the planner full the firmware stops reading until a block is done; dwell, probing,
    // settings writes and changes of the work frame wait for every earlier motion to finish. A
    // change of the frame enters the parser first: reports show its offset while the motion runs.
    const bool ready = action.synchronous ? planner->isEmpty() : planner->freeSlots() >= action.moves.size();
    if (!ready) {
        if (action.changesFrame)
            gcode.commit(action);
        waitingLine = [this, action, beyondTravel] { carryOut(action, beyondTravel); };
        dwellWaiting = action.dwellSeconds >= 0;
        return;
    }
    if (beyondTravel)
        return stopAtSoftLimit();
    gcode.commit(action);
    if (action.probe != 0)
        return startProbe(action);
    for (const Move& move : action.moves)
        planner->push({move.target, motionMs(move.minutes), move.feed, false, {}});
    if (action.dwellSeconds >= 0)
        return runAfter(action.dwellSeconds * 1000.0 * timeScale, [this] { finish(0); });
    if (action.flow == ProgramFlow::Paused) {
        hold = Hold::Stopped;
        updateMotionHold();
    } else if (action.flow == ProgramFlow::Ended) {
        Q_EMIT lineOut("[MSG:Pgm End]");
    }
    finish(0);
}

int SimulatedGrbl::runStoredLine(const QByteArray& line)
{
    const GcodeAction action = gcode.interpret(line);
    if (action.error != 0)
        return action.error;
    gcode.commit(action);
    for (const Move& move : action.moves)
        planner->push({move.target, motionMs(move.minutes), move.feed, false, {}});
    return 0;
}

void SimulatedGrbl::runStartupLines()
{
    for (const QByteArray& line : startupLines) {
        if (!line.isEmpty())
            Q_EMIT lineOut('>' + line + ':' + errorReply(runStoredLine(line)));
    }
}

void SimulatedGrbl::executeJog(const QByteArray& words)
{
    if (mode != Mode::Idle || hold != Hold::None || door >= 0 || !(planner->isEmpty() || jogging()))
        return finish(IdleError);
    const GcodeAction action = gcode.interpretJog(words);
    if (action.error != 0)
        return finish(action.error);
    // Travel is checked only with soft limits on ($20=1).
    if (settings.value(20) != 0 && !withinTravel(action.position))
        return finish(TravelExceeded);
    if (planner->freeSlots() == 0) {
        waitingLine = [this, words] { executeJog(words); };
        dwellWaiting = false;
        return;
    }
    gcode.setPosition(action.position);
    const Move& move = action.moves.first();
    planner->push({move.target, motionMs(move.minutes), move.feed, true, {}});
    finish(0);
}

// The probe touches when its Z reaches the contact height of the surface under the probe's start
// (probing moves along Z); G38.2/G38.3 move towards contact, G38.4/G38.5 away from it.
void SimulatedGrbl::startProbe(const GcodeAction& action)
{
    const Axes start = planner->position();
    const Move& move = action.moves.first();
    const double contactZ = probeContactZ + probeSlopeX * start[0] + probeSlopeY * start[1];
    const bool away = action.probe >= 384;
    const bool mustSwitch = action.probe == 382 || action.probe == 384;
    const bool touching = start[2] <= contactZ;
    if (touching != away) {
        raiseAlarm(ProbeFailInitial);
        gcode.setPosition(start);
        return finish(0);
    }
    const double dz = move.target[2] - start[2];
    const double contactAt = dz != 0 ? (contactZ - start[2]) / dz : -1;
    const bool contact = contactAt >= 0 && contactAt <= 1;
    const double fraction = contact ? contactAt : 1.0;
    const Axes end = GrblSim::lerp(start, move.target, fraction);
    planner->push({end, motionMs(move.minutes * fraction), move.feed, false,
                   [this, end, contact, mustSwitch] { finishProbe(end, contact, mustSwitch); }});
}

void SimulatedGrbl::finishProbe(const Axes& end, bool contact, bool mustSwitch)
{
    if (!contact && mustSwitch)
        raiseAlarm(ProbeFailContact);
    probed = end;
    probeSucceeded = contact;
    gcode.setPosition(end);
    Q_EMIT lineOut(probeReport());
    finish(0);
}

// How long the homing cycles take, in minutes, as the settings give them: Z first, then X and Y
// together, each searching at the seek rate ($25) over its whole search distance, then locating at
// the feed rate ($24) and pulling off ($27). The planner caps both rates by the maximum rate of
// every axis that moves ($110-$112): X and Y move together at the pace of the slower one.
QList<SimulatedGrbl::HomingCycle> SimulatedGrbl::homingCycles() const
{
    const Axes travel = settings.axes(130);
    const Axes maxRate = settings.axes(110);
    const double pullOff = settings.value(27);
    const auto cycle = [&](double distance, double rateCap) {
        const double seek = qMin(settings.value(25), rateCap);
        const double feed = qMin(settings.value(24), rateCap);
        return HomingCycle{homingSearchScalar * distance / seek, homingLocateScalar * pullOff / feed, pullOff / feed};
    };
    return {cycle(travel[2], maxRate[2]), cycle(qMax(travel[0], travel[1]), qMin(maxRate[0], maxRate[1]))};
}

bool SimulatedGrbl::isPullingOff() const
{
    if (mode != Mode::Home)
        return false;
    const double now = double(homingClock.elapsed());
    return std::any_of(pullOffs.begin(), pullOffs.end(),
                       [now](const QPair<double, double>& span) { return now >= span.first && now < span.second; });
}

void SimulatedGrbl::home()
{
    if (settings.value(22) == 0)
        return finish(SettingDisabled);
    mode = Mode::Home;
    homingClock.start();
    pullOffs.clear();
    double minutes = 0;
    for (const HomingCycle& cycle : homingCycles()) {
        minutes += cycle.minutes();
        pullOffs.append({motionMs(minutes - cycle.pullOffMinutes), motionMs(minutes)});
    }
    runAfter(qMax(minHomingMs * timeFactor, motionMs(minutes)), [this] {
        if (!homingSucceeds) {
            raiseAlarm(HomingFailApproach);
            // The firmware answers the line, then resets itself.
            return finish(0, [this] { restart(true); });
        }
        mode = Mode::Idle;
        // Homed against the switches at the positive ends, pulled off by $27.
        const double pullOff = settings.value(27);
        planner->setPosition({-pullOff, -pullOff, -pullOff});
        gcode.setPosition(planner->position());
        // Unlocked by the homing: the start-up lines run before its answer.
        runStartupLines();
        finish(0);
    });
}

void SimulatedGrbl::toggleCheckMode()
{
    if (mode == Mode::Check) {
        Q_EMIT lineOut("[MSG:Disabled]");
        return finish(0, [this] { restart(true); });
    }
    if (mode != Mode::Idle || !quiet())
        return finish(IdleError);
    mode = Mode::Check;
    Q_EMIT lineOut("[MSG:Enabled]");
    finish(0);
}

void SimulatedGrbl::feedHold()
{
    if (mode != Mode::Idle || door >= 0 || hold != Hold::None)
        return;
    if (jogging())
        return cancelJog();
    if (planner->isEmpty()) {
        hold = Hold::Stopped;
    } else {
        hold = Hold::Decelerating;
        holdTimer.start(holdDecelerationMs);
    }
    updateMotionHold();
}

void SimulatedGrbl::cycleStart()
{
    if (door > 0)
        return; // motion resumes only once the door is closed (Door:0)
    door = -1;
    hold = Hold::None;
    holdTimer.stop();
    updateMotionHold();
}

void SimulatedGrbl::cancelJog()
{
    if (!jogging())
        return;
    planner->clear();
    gcode.setPosition(planner->position());
}

void SimulatedGrbl::softReset()
{
    // A dwell waiting for earlier motion is answered before anything of the reset.
    if (waitingLine && dwellWaiting) {
        waitingLine = {};
        Q_EMIT answered(errorReply(0));
    }
    // The cycle checks the pull-off as it aborts: an axis still on its switch fails it.
    if (mode == Mode::Home)
        raiseAlarm(isPullingOff() ? HomingFailPullOff : HomingFailReset);
    else if (moving())
        raiseAlarm(AbortCycle);
    const bool greeting = silentResets == 0;
    if (!greeting)
        --silentResets;
    restart(greeting);
}

void SimulatedGrbl::raiseAlarm(int alarm)
{
    Q_EMIT lineOut("ALARM:" + QByteArray::number(alarm));
    mode = Mode::Alarm;
}

// The line beyond travel is never answered. What is planned comes to a controlled stop: the
// machine runs on while it decelerates (status reports still answered, "Hold:1"), then alarm 2.
void SimulatedGrbl::stopAtSoftLimit()
{
    if (!moving())
        return haltAtLimit(SoftLimit);
    limitStop = LimitStop::Decelerating;
    runAfter(holdDecelerationMs, [this] { haltAtLimit(SoftLimit); });
}

void SimulatedGrbl::hitLimitSwitch()
{
    if (limitStop == LimitStop::Halted)
        return;
    busyTimer.stop();
    afterBusy = {};
    haltAtLimit(HardLimit);
}

// The machine stands; the firmware says why and then answers nothing, status queries included,
// until it is reset. The position stays as it is (after a hard limit it is no longer trusted).
void SimulatedGrbl::haltAtLimit(int alarm)
{
    planner->clear();
    hold = Hold::None;
    holdTimer.stop();
    updateMotionHold();
    limitStop = LimitStop::Halted;
    raiseAlarm(alarm);
    Q_EMIT lineOut("[MSG:Reset to continue]");
}

void SimulatedGrbl::abortWork()
{
    planner->clear();
    busyTimer.stop();
    afterBusy = {};
    holdTimer.stop();
    waitingLine = {};
    Q_EMIT receiveBufferFlushed();
}

void SimulatedGrbl::restart(bool greeting)
{
    abortWork();
    if (mode == Mode::Sleep)
        mode = Mode::Alarm;
    else if (mode != Mode::Alarm)
        mode = Mode::Idle;
    hold = Hold::None;
    limitStop = LimitStop::None;
    updateMotionHold();
    gcode.reset();
    // The parser starts from where the machine stands.
    gcode.setPosition(floatPosition());
    reporter.restart();
    if (greeting)
        greet();
}

void SimulatedGrbl::greet()
{
    Q_EMIT lineOut(QByteArray());
    if (!fluidNC)
        Q_EMIT lineOut("Grbl 1.1h ['$' for help]");
    else if (fluidBoard.hasWifi())
        Q_EMIT lineOut("Grbl 3.7 [FluidNC v3.7.8 (wifi) '$' for help]");
    else
        Q_EMIT lineOut("Grbl 3.7 [FluidNC v3.7.8 '$' for help]");
    // Locked, the firmware runs no start-up line; unlocked it runs them now ("$X" runs none).
    if (mode == Mode::Alarm)
        Q_EMIT lineOut("[MSG:'$H'|'$X' to unlock]");
    else
        runStartupLines();
}

void SimulatedGrbl::updateMotionHold()
{
    planner->setHeld(hold != Hold::None || door >= 0);
}

void SimulatedGrbl::retryWaitingLine()
{
    if (const auto line = std::exchange(waitingLine, {}))
        line();
}

QByteArray SimulatedGrbl::probeReport() const
{
    return "[PRB:" + GrblSim::printCoordinates(probed, reportsInches()) + (probeSucceeded ? ":1]" : ":0]");
}

bool SimulatedGrbl::reportsInches() const
{
    return qRound(settings.value(13)) != 0;
}

Axes SimulatedGrbl::floatPosition() const
{
    // The firmware holds positions in single precision.
    const Axes position = planner->position();
    return {GrblSim::single(position[0]), GrblSim::single(position[1]), GrblSim::single(position[2])};
}

bool SimulatedGrbl::quiet() const
{
    return planner->isEmpty() && hold == Hold::None && door < 0;
}

bool SimulatedGrbl::moving() const
{
    return !planner->isEmpty() && hold != Hold::Stopped && door < 0;
}

bool SimulatedGrbl::jogging() const
{
    return planner->headIsJog();
}

bool SimulatedGrbl::withinTravel(const Axes& machine) const
{
    // The machine box runs from 0 down to minus the maximum travel on each axis.
    const Axes travel = settings.axes(130);
    for (size_t i = 0; i < 3; ++i) {
        if (machine[i] > 1e-6 || machine[i] < -travel[i] - 1e-6)
            return false;
    }
    return true;
}
