#pragma once

#include "tests/support/SimAxes.h"

#include <QByteArray>
#include <QList>
#include <QVector>

namespace GrblSim {

class SettingsTable;

enum class MotionMode { Rapid, Linear, ArcClockwise, ArcCounterClockwise, Probe, Cancelled };

// The modal state of the G-code parser, as "$G" reports it.
struct ModalState
{
    MotionMode motion = MotionMode::Rapid;
    int probeCode = 382;       // G38.2 .. G38.5 as 382 .. 385, while motion is Probe
    int coordinateSystem = 0;  // G54 + n
    int plane = 0;             // G17 + n
    bool inches = false;       // G20
    bool incremental = false;  // G91
    bool inverseTime = false;  // G93
    int spindle = 5;           // M3, M4 or M5
    bool mist = false;         // M7
    bool flood = false;        // M8
    int tool = 0;
    double feed = 0;           // mm/min (G93: 1/min)
    double speed = 0;
};

// The offsets the parser keeps, in millimetres, single-precision values as the firmware keeps them.
struct Offsets
{
    std::array<Axes, 6> coordinateSystems{}; // G54 .. G59, kept across resets
    Axes g28{};
    Axes g30{};
    Axes g92{};
    double toolLength = 0;                   // G43.1 Z
};

// One planned move, in machine coordinates.
struct Move
{
    Axes target{};
    double minutes = 0;
    double feed = 0; // mm/min
};

enum class ProgramFlow { Running, Paused, Ended };

// What one line asks of the machine, worked out without changing the parser; commit() applies
// it once the machine carries the line out.
struct GcodeAction
{
    int error = 0;
    bool synchronous = false; // waits until every earlier motion has finished
    // Changes the work frame (system, G92, tool length offset, a stored offset): the parser takes
    // it as soon as it reads the line, and answers it once every earlier motion has finished.
    bool changesFrame = false;
    QVector<Move> moves;
    int probe = 0;            // 382 .. 385 when the move probes
    double dwellSeconds = -1; // G4
    ProgramFlow flow = ProgramFlow::Running;
    ModalState modal;
    Offsets offsets;
    Axes position{};          // where the parser stands after the line (machine coordinates)
};

// The controller's G-code parser for lines already read (upper case, no blanks, no comments):
// words and modal groups, offsets and targets, and the errors GRBL gives for them.
class GcodeInterpreter
{
public:
    explicit GcodeInterpreter(const SettingsTable& settings);

    GcodeAction interpret(const QByteArray& line) const;
    GcodeAction interpretJog(const QByteArray& words) const; // what follows "$J="
    void commit(const GcodeAction& action);

    void reset();              // soft reset: modal defaults; G92 and tool offset cleared
    void clearStoredOffsets(); // "$RST=#": G54 .. G59, G28, G30
    void setPosition(const Axes& machine) { current = machine; }
    Axes workOffset() const;   // WCO: active coordinate system + G92 + tool length
    const ModalState& modal() const { return modalState; }
    QByteArray parserState() const;       // "[GC:…]"
    // The "$#" lines up to "[TLO:…]", in inches (four decimals) when "$13=1" asks for them.
    QList<QByteArray> parameters(bool inches) const;

private:
    GcodeAction startAction() const;
    Move rapidMove(const Axes& from, const Axes& to) const;

    const SettingsTable& settings;
    ModalState modalState;
    Offsets offsets;
    Axes current{};
};

} // namespace GrblSim
