#pragma once

#include "tests/support/FluidNCBoard.h"
#include "tests/support/GcodeInterpreter.h"
#include "tests/support/KitBoardReplies.h"
#include "tests/support/SettingsTable.h"
#include "tests/support/StatusReporter.h"
#include "tests/support/TimeFactor.h"

#include <QObject>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace GrblSim {
class MotionPlanner;
}

// The firmware of a GRBL 1.1 controller (or of a FluidNC board speaking its protocol): machine
// state, motion, settings and the answers to lines and real-time bytes. The receive buffer is
// not its business: it is handed one complete line at a time and answers it exactly once,
// unless a reset drops the line first.
class SimulatedGrbl : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedGrbl(QObject* parent = nullptr);
    ~SimulatedGrbl() override;

    void setFluidNC(bool on) { fluidNC = on; }
    bool isFluidNC() const { return fluidNC; }
    void setHomingSucceeds(bool ok) { homingSucceeds = ok; }
    void setSilentResets(int count) { silentResets = qMax(0, count); }
    void setDoor(int doorState);
    void setStatusMode(int mode);
    // Delays and motion take the test command's time factor times as long (TimeFactor.h).
    void setMotionTimeScale(double scale) { timeScale = qMax(0.0, scale) * timeFactor; }
    void setReplyLatency(int ms) { replyLatencyMs = qMax(0, ms) * timeFactor; }
    void setProbeContactZ(double machineZ) { setProbeSurface(machineZ, 0, 0); }
    void setProbeSurface(double machineZ, double slopeX, double slopeY)
    {
        probeContactZ = machineZ;
        probeSlopeX = slopeX;
        probeSlopeY = slopeY;
    }
    void setHoldDeceleration(int ms) { holdDecelerationMs = qMax(0, ms) * timeFactor; }
    void setFreshEeprom(bool on) { freshEeprom = on; }
    // A stored "$N" setting, as "$N=value" stores it.
    void setSetting(int number, double value) { settings.setValue(number, value); }
    // A start-up line as the EEPROM holds it ("$N0", "$N1"), stored without being run first.
    void setStartupLine(int index, const QByteArray& line) { startupLines[index] = line; }
    // What a FluidNC board adds (configuration, Wi-Fi, driver diagnostics) and what a kit board
    // answers to its extension commands.
    GrblSim::FluidNCBoard& fluidNCBoard() { return fluidBoard; }
    GrblSim::KitBoardReplies& kitBoardReplies() { return kitBoard; }

    // Starts on one received line (without its "\n"); answered() follows once.
    void execute(const QByteArray& line);
    // Answers a line with an error without looking at it (a scripted failure).
    void reject(int error);
    void realtime(char byte);
    void reportStatus(); // one status report, as for '?'
    // A limit switch closes: the motion stops dead, alarm 1, nothing answered until a reset.
    void hitLimitSwitch();
    void powerUp();      // the board starts: power-on state and banner
    // Link loss: the board drops the line it works on and its motion, as a reset without banner.
    void linkLost();
    QString stateName() const;
    // A homing cycle runs and an axis pulls off its switch: a reset now answers ALARM:8.
    bool isPullingOff() const;
    QByteArray parserState() const { return gcode.parserState(); }
    GrblSim::Axes machinePosition() const;
    GrblSim::Axes workOffset() const { return gcode.workOffset(); }

Q_SIGNALS:
    void lineOut(const QByteArray& line);  // an output line, without "\r\n"
    void answered(const QByteArray& reply); // "ok" or "error:N" for the line being executed
    void receiveBufferFlushed();           // a reset dropped the lines not yet executed

private:
    enum class Mode { Idle, Alarm, Check, Home, Sleep };
    enum class Hold { None, Decelerating, Stopped };
    // A limit's stop: the controlled stop at a soft limit, then the wait for a reset in which
    // nothing is answered.
    enum class LimitStop { None, Decelerating, Halted };

    void finish(int error, std::function<void()> then = {});
    void runAfter(double ms, std::function<void()> action);
    void executeSystem(const QByteArray& command);
    void executeProgram(const QByteArray& line);
    // Runs a line read and checked, once the planner has room (or is empty) for it.
    void carryOut(const GrblSim::GcodeAction& action, bool beyondTravel);
    // Runs a start-up line, or one being stored as such; returns its error (0: ran).
    int runStoredLine(const QByteArray& line);
    void runStartupLines(); // "$N0" and "$N1", each echoed ">line:ok" or ">line:error:N"
    void executeJog(const QByteArray& words);
    void settingsCommand(const QByteArray& command);
    void startProbe(const GrblSim::GcodeAction& action);
    void finishProbe(const GrblSim::Axes& end, bool contact, bool mustTouch);
    void home();
    // One homing cycle of an axis or of X and Y together: its search, locating and pull-off.
    struct HomingCycle
    {
        double searchMinutes;
        double locateMinutes;
        double pullOffMinutes;
        double minutes() const { return searchMinutes + locateMinutes + pullOffMinutes; }
    };
    // Z first, then X and Y.
    QList<HomingCycle> homingCycles() const;
    void toggleCheckMode();
    void feedHold();
    void cycleStart();
    void cancelJog();
    void softReset();
    void raiseAlarm(int alarm);
    void stopAtSoftLimit();
    void haltAtLimit(int alarm);
    void abortWork();
    void restart(bool greeting);
    void greet();
    void updateMotionHold();
    void retryWaitingLine();
    void queueOverride(uchar byte);
    void applyOverrides();
    QByteArray probeReport() const;
    // "$13=1": positions and offsets are printed in inches.
    bool reportsInches() const;
    // The machine position as the firmware holds it: the planner's, in single precision.
    GrblSim::Axes floatPosition() const;
    double motionMs(double minutes) const { return minutes * 60000.0 * timeScale; }

    bool quiet() const; // no motion planned, no hold, door closed
    bool moving() const;
    bool jogging() const;
    bool withinTravel(const GrblSim::Axes& machine) const;

    GrblSim::SettingsTable settings;
    GrblSim::FluidNCBoard fluidBoard;
    GrblSim::KitBoardReplies kitBoard;
    GrblSim::GcodeInterpreter gcode{settings};
    GrblSim::StatusReporter reporter;
    GrblSim::MotionPlanner* planner;
    QTimer busyTimer{this};       // dwell, homing and reply latency
    std::function<void()> afterBusy;
    QTimer holdTimer{this};       // Hold:1 until the deceleration is over
    QElapsedTimer homingClock;    // since the homing cycle began
    QList<QPair<double, double>> pullOffs; // when the axes pull off, in ms of homingClock
    std::function<void()> waitingLine; // a line waiting for the planner
    bool dwellWaiting = false;         // that line is a dwell (answered even by a reset)
    QByteArray pendingOverrides;       // override commands received in this main-loop pass
    Mode mode = Mode::Idle;
    Hold hold = Hold::None;
    LimitStop limitStop = LimitStop::None;
    int door = -1;
    QByteArray startupLines[2];
    GrblSim::Axes probed{};
    bool probeSucceeded = false;

    const int timeFactor = TestTiming::factor();
    bool fluidNC = false;
    bool homingSucceeds = true;
    int silentResets = 0;
    double timeScale = 0;
    int replyLatencyMs = 0;
    // The probed surface: contact at probeContactZ + slopeX * X + slopeY * Y (machine coordinates).
    double probeContactZ = -40;
    double probeSlopeX = 0;
    double probeSlopeY = 0;
    int holdDecelerationMs = 100 * timeFactor;
    bool freshEeprom = false;
};
