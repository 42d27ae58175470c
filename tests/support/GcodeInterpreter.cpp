/*
 * Turns one line of G-code into an action: the moves with their durations, and the modal state,
 * offsets and position that hold afterwards. The line is first split into a block of commands and
 * value words, which is then applied in a fixed order to a copy of the interpreter's state.
 * interpret() and interpretJog() leave the interpreter itself untouched; commit() takes the result
 * over and must run before the next line that builds on it. A failed action still carries the
 * changes made up to the error, so it must not be committed. Lengths are held in millimetres and
 * feeds in millimetres per minute, or in moves per minute with inverse time, whatever units the
 * line uses.
 */
#include "tests/support/GcodeInterpreter.h"

#include "tests/support/SettingsTable.h"

#include <QtMath>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace GrblSim {

namespace {

// GRBL error numbers the parser gives.
enum Error {
    ExpectedCommandLetter = 1,
    BadNumberFormat = 2,
    InvalidJogCommand = 16,
    UnsupportedCommand = 20,
    ModalGroupViolation = 21,
    UndefinedFeedRate = 22,
    WordRepeated = 25,
    NoAxisWords = 26,
    ValueWordMissing = 28,
    G53InvalidMotionMode = 30,
    AxisWordsExist = 31,
    InvalidTarget = 33,
    NoOffsetsInPlane = 35,
    G43DynamicAxisError = 37,
};

// Modal groups of G and M commands.
enum Group {
    // GroupCount sizes the command array of a block, so it has to stay last.
    NonModal, Motion, Plane, Distance, ArcDistance, FeedMode, Units, CutterComp, ToolLength,
    CoordSystem, PathControl, Stopping, Spindle, Coolant, GroupCount
};

// Group of a G command given as value × 10 (G38.2 is 382), -1 when GRBL does not know it.
int gGroup(int code)
{
    // Two commands of one group cannot share a line, which is why G91.1 has a group apart from G90
    // and G91. G91.1, G40 and G61 are accepted, but interpret() does not act on their groups.
    // Plain G43 would be 430 and is unknown; G43.1 is 431.
    switch (code) {
    case 0: case 10: case 20: case 30: case 382: case 383: case 384: case 385: case 800: return Motion;
    case 40: case 100: case 280: case 281: case 300: case 301: case 530: case 920: case 921: return NonModal;
    case 170: case 180: case 190: return Plane;
    case 900: case 910: return Distance;
    case 911: return ArcDistance;
    case 930: case 940: return FeedMode;
    case 200: case 210: return Units;
    case 400: return CutterComp;
    case 431: case 490: return ToolLength;
    case 540: case 550: case 560: case 570: case 580: case 590: return CoordSystem;
    case 610: return PathControl;
    default: return -1;
    }
}

// M numbers are not scaled: M30 is 30. M7, M8 and M9 share a group, so "M7M8" on one line is
// refused, while two lines can switch both on.
int mGroup(int code)
{
    switch (code) {
    case 0: case 1: case 2: case 30: return Stopping;
    case 3: case 4: case 5: return Spindle;
    case 7: case 8: case 9: return Coolant;
    default: return -1; // M6 among them: there is no tool changer
    }
}

// One line's commands by modal group and its value words by letter.
struct Block
{
    // -1 marks a group without a command, since 0 is a real code (G0, M0).
    std::array<int, GroupCount> command;
    std::array<double, 26> values{};
    std::array<bool, 26> given{};

    Block() { command.fill(-1); }
    // The letter must be 'A' to 'Z', as it is turned straight into an array index.
    bool has(char letter) const { return given[size_t(letter - 'A')]; }
    // Reads 0 for a word that was not given; ask has() where a missing word and a zero differ.
    double value(char letter) const { return values[size_t(letter - 'A')]; }
};

// A number as the firmware reads it: at most eight digits (the rest of the whole part counts as
// zeros, the rest of the fraction is dropped) into an integer, then scaled by hundredths and
// tenths (or tens) in single precision.
double readFloat(const QByteArray& text)
{
    // Eight digits fit into 32 bits with room to spare. Leading zeros count towards the eight as
    // well.
    constexpr int ReadDigits = 8;
    uint32_t whole = 0;
    int exponent = 0;
    int count = 0;
    bool point = false;
    for (const char c : text) {
        if (std::isdigit(uchar(c))) {
            // "12.5" gives whole 125 and exponent -1. In "123456789" the ninth digit is not read
            // but raises the exponent to 1, for about 123456780.
            if (++count <= ReadDigits) {
                if (point)
                    --exponent;
                whole = whole * 10 + uint32_t(c - '0');
            } else if (!point) {
                ++exponent;
            }
        } else if (c == '.') {
            point = true;
        }
    }
    // The steps below are kept in float, and in this order, because each one rounds; one exact
    // division would give slightly different values. "1.234" is 1234 with exponent -3: once by
    // 0.01, then once by 0.1.
    float value = float(whole);
    if (value != 0) {
        for (; exponent <= -2; exponent += 2)
            value *= 0.01f;
        if (exponent < 0)
            value *= 0.1f;
        for (; exponent > 0; --exponent)
            value *= 10.0f;
    }
    // The sign is taken from the text, as the loop above passes over '-' and '+'.
    return text.startsWith('-') ? -double(value) : double(value);
}

// Splits a line into letter/value words and sorts them into the block.
int readBlock(const QByteArray& line, Block* block)
{
    // Expects upper-case text without blanks or comments: a blank or a lower-case letter counts as
    // a missing command letter. An empty line yields an empty block and no error.
    int i = 0;
    while (i < line.size()) {
        const char letter = line[i++];
        if (letter < 'A' || letter > 'Z')
            return ExpectedCommandLetter;
        const int start = i;
        if (i < line.size() && (line[i] == '-' || line[i] == '+'))
            ++i;
        int digits = 0;
        bool point = false;
        // A second point ends the number. "X1.2.3" reads 1.2 and then fails on '.', which is no
        // letter.
        for (; i < line.size(); ++i) {
            if (std::isdigit(uchar(line[i])))
                ++digits;
            else if (line[i] == '.' && !point)
                point = true;
            else
                break;
        }
        // Catches "X", "X-" and "X." alike.
        if (digits == 0)
            return BadNumberFormat;
        // Command numbers are compared in tenths; values are taken as the firmware reads them.
        const QByteArray number = line.mid(start, i - start);
        // G and M numbers need double precision: 38.2 as a float, times ten, misses 382 by more
        // than the tolerance used below.
        const double value = letter == 'G' || letter == 'M' ? number.toDouble() : readFloat(number);

        if (letter == 'G' || letter == 'M') {
            const double scaled = letter == 'G' ? value * 10 : value;
            const int code = qRound(scaled);
            // A number between the codes has no group: G38.25 scales to 382.5 and M7.5 stays 7.5,
            // so both are unsupported.
            const int group = qAbs(scaled - code) > 1e-6 ? -1 : letter == 'G' ? gGroup(code) : mGroup(code);
            if (group < 0)
                return UnsupportedCommand;
            // Applies to a repeated command too: "G1G1" fails like "G0G1".
            if (block->command[size_t(group)] >= 0)
                return ModalGroupViolation;
            block->command[size_t(group)] = code;
        } else if (std::strchr("FIJKLNPRSTXYZ", letter)) {
            const size_t index = size_t(letter - 'A');
            if (block->given[index])
                return WordRepeated;
            block->given[index] = true;
            block->values[index] = value;
        } else {
            // Letters outside the list, such as A, B, H or Q, are refused even with a valid
            // number.
            return UnsupportedCommand;
        }
    }
    return 0;
}

// The X, Y and Z words of a block, in millimetres.
struct AxisWords
{
    // An axis that was not given also holds 0 here, so check its flag before using the value.
    Axes values{};
    std::array<bool, 3> given{};

    AxisWords(const Block& b, double unit)
    {
        for (size_t i = 0; i < 3; ++i) {
            given[i] = b.has("XYZ"[i]);
            // The inch factor is applied as a float and the product rounded, to stay in step with
            // single-precision positions.
            values[i] = single(b.value("XYZ"[i]) * float(unit));
        }
    }
    bool any() const { return given[0] || given[1] || given[2]; }
};

// What to add to work coordinates to get machine coordinates. With Z at -10 in the coordinate
// system, 2 from G92 and a tool length of 5, the offset is -3: work Z0 lies at machine Z-3.
Axes workOffsetOf(const ModalState& modal, const Offsets& offsets)
{
    const Axes& system = offsets.coordinateSystems[size_t(modal.coordinateSystem)];
    Axes offset;
    for (size_t i = 0; i < 3; ++i)
        offset[i] = single(system[i] + offsets.g92[i]);
    offset[2] = single(offset[2] + offsets.toolLength);
    return offset;
}

// Where the axis words lead from `from`: machine coordinates with G53, else work coordinates
// or distances by the distance mode.
Axes targetOf(const AxisWords& words, const Axes& from, const ModalState& modal, const Offsets& offsets,
              bool machineCoordinates)
{
    const Axes offset = workOffsetOf(modal, offsets);
    // Axes the line does not name stay where they are.
    Axes target = from;
    for (size_t i = 0; i < 3; ++i) {
        if (!words.given[i])
            continue;
        // Tested before the distance mode, so G53 words are absolute even under G91.
        if (machineCoordinates)
            target[i] = words.values[i];
        else
            target[i] = single(modal.incremental ? from[i] + words.values[i] : words.values[i] + offset[i]);
    }
    return target;
}

// The feed must be above zero; both callers check that first. With inverse time it counts moves
// per minute: at F2 a 10 mm move takes 0.5 minutes and runs at 20 mm/min. A move of no length in
// normal feed mode takes no time, and its speed is set to 0 instead of dividing by it.
Move feedMove(const Axes& to, double length, const ModalState& modal)
{
    const double minutes = modal.inverseTime ? 1.0 / modal.feed : length / modal.feed;
    return {to, minutes, minutes > 0 ? length / minutes : 0.0};
}

// Path length of an arc in the selected plane, from centre offsets (I, J, K) or a radius (R).
int arcLength(const Block& b, const Axes& from, const Axes& to, const ModalState& modal, double unit,
              double* length)
{
    // The two axes of the plane and the linear axis, for G17, G18 and G19.
    static const size_t planeAxes[3][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    // G18 lists Z before X on purpose: with that order the angle formulas below give the right
    // sense of rotation in each of the three planes. The third entry is the axis along which a
    // helix climbs.
    const size_t* axes = planeAxes[modal.plane];
    const double dx = to[axes[0]] - from[axes[0]];
    const double dy = to[axes[1]] - from[axes[1]];
    double radius = 0;
    double sweep = 0;
    if (b.has('R')) {
        // The sign of R is not part of the size; it selects the shorter or the longer arc further
        // down.
        radius = qAbs(b.value('R') * unit);
        const double chord = std::hypot(dx, dy);
        // With start and end alike a radius fits endlessly many circles, and with a chord longer
        // than the diameter it fits none.
        if (chord == 0 || chord > 2 * radius + 1e-6)
            return InvalidTarget;
        // The cap at 1 is needed because the tolerance above lets the ratio pass 1 slightly, where
        // asin() has no result. A chord of 10 with R10 sweeps 60 degrees, with R-10 the remaining
        // 300.
        sweep = 2 * std::asin(qMin(1.0, chord / (2 * radius)));
        if (b.value('R') < 0)
            sweep = 2 * M_PI - sweep;
    } else {
        const char first = "IJK"[axes[0]];
        const char second = "IJK"[axes[1]];
        if (!b.has(first) && !b.has(second))
            return NoOffsetsInPlane;
        const double cx = b.value(first) * unit;
        const double cy = b.value(second) * unit;
        radius = std::hypot(cx, cy);
        // The end point must lie on the circle through the start. It is refused when it is off by
        // more than both 0.005 mm and a thousandth of the radius: 0.05 mm passes at radius 100,
        // 0.006 mm fails at radius 1.
        const double mismatch = qAbs(std::hypot(dx - cx, dy - cy) - radius);
        if (mismatch > 0.005 && mismatch > 0.001 * radius)
            return InvalidTarget;
        // I, J and K lead from the start to the centre, so seen from the centre the start lies at
        // the negated offsets.
        const double start = std::atan2(-cy, -cx);
        const double end = std::atan2(dy - cy, dx - cx);
        // With the centre 10 to the left of the start and the end 10 above that centre, start is 0
        // and end 90 degrees. Counter-clockwise that sweeps 90; clockwise gives -90, which the
        // loop below turns into 270.
        sweep = modal.motion == MotionMode::ArcClockwise ? start - end : end - start;
        while (sweep <= 1e-9)
            sweep += 2 * M_PI; // start and end alike: a full circle
    }
    *length = std::hypot(radius * sweep, to[axes[2]] - from[axes[2]]);
    return 0;
}

GcodeAction failed(GcodeAction action, int error)
{
    action.error = error;
    return action;
}

} // namespace

GcodeInterpreter::GcodeInterpreter(const SettingsTable& settings) : settings(settings) {}

GcodeAction GcodeInterpreter::interpret(const QByteArray& line) const
{
    GcodeAction a = startAction();
    Block b;
    if (const int error = readBlock(line, &b))
        return failed(a, error);
    // A reference into the action, so the changes below land in what is returned and not in the
    // interpreter.
    ModalState& m = a.modal;

    // In GRBL's order of execution.
    if (b.command[Units] >= 0)
        m.inches = b.command[Units] == 200;
    // Units are settled before any value is used, so they hold for their whole line wherever they
    // stand in it: "F10G20" sets 254 mm/min.
    const double unit = m.inches ? 25.4 : 1.0;
    if (b.command[FeedMode] >= 0)
        m.inverseTime = b.command[FeedMode] == 930;
    // Inverse-time feed is a count per minute and is not scaled by the units. The feed mode has to
    // be known by now, as it decides how F is read.
    if (b.has('F'))
        m.feed = m.inverseTime ? b.value('F') : b.value('F') * unit;
    else if (m.inverseTime)
        m.feed = 0; // inverse time wants a feed word on every feed move
    if (b.has('S'))
        m.speed = b.value('S');
    if (b.has('T'))
        m.tool = int(b.value('T'));
    if (b.command[Spindle] >= 0)
        m.spindle = b.command[Spindle];
    // M7 and M8 add to what is already on, and M9 alone switches off, both at once.
    if (b.command[Coolant] == 9)
        m.mist = m.flood = false;
    m.mist = m.mist || b.command[Coolant] == 7;
    m.flood = m.flood || b.command[Coolant] == 8;
    const int nonModal = b.command[NonModal];
    // G4 without P is an error; a duration is not remembered from an earlier line.
    if (nonModal == 40) {
        if (!b.has('P'))
            return failed(a, ValueWordMissing);
        a.dwellSeconds = b.value('P');
        a.synchronous = true;
    }
    // G17, G18 and G19 become 0, 1 and 2, the rows of the plane table in arcLength().
    if (b.command[Plane] >= 0)
        m.plane = (b.command[Plane] - 170) / 10;
    if (b.command[Distance] >= 0)
        m.incremental = b.command[Distance] == 910;
    // G54 to G59 become 0 to 5. This precedes the targets, so "G55X0" already goes to the zero of
    // G55.
    if (b.command[CoordSystem] >= 0)
        m.coordinateSystem = (b.command[CoordSystem] - 540) / 10;
    if (b.command[Motion] >= 0) {
        const int code = b.command[Motion];
        // G80 must be tested first, as 800 would also pass the probe test. G0 to G3 map directly
        // to the first four motion modes.
        m.motion = code == 800 ? MotionMode::Cancelled : code >= 380 ? MotionMode::Probe : MotionMode(code / 10);
        // The mode does not tell G38.2 to G38.5 apart, so the exact code is kept for the action
        // and for parserState().
        if (m.motion == MotionMode::Probe)
            m.probeCode = code;
    }

    // Axis words belong to G43.1, to a non-modal command or else to the motion.
    const AxisWords words(b, unit);
    // Once set, the axis words are used up and the motion further down does not run. Without it
    // "G92X0" under a modal G1 would also start a move.
    bool axesTaken = false;
    if (b.command[ToolLength] == 431) {
        // The tool length acts along Z, so Z is required and X or Y is an error.
        if (!words.given[2] || words.given[0] || words.given[1])
            return failed(a, G43DynamicAxisError);
        a.offsets.toolLength = words.values[2];
        axesTaken = true;
    } else if (b.command[ToolLength] == 490) {
        // G49 leaves the axis words alone: in "G49G0Z5" they drive the move, already without the
        // tool length.
        a.offsets.toolLength = 0;
    }
    switch (nonModal) {
    case 100: { // G10 L2 / L20: set a coordinate system
        if (!b.has('L') || !b.has('P'))
            return failed(a, ValueWordMissing);
        const int l = qRound(b.value('L'));
        const int p = qRound(b.value('P'));
        if ((l != 2 && l != 20) || p < 0 || p > 6)
            return failed(a, UnsupportedCommand);
        // P0 means the system selected now, including one chosen on this very line; P1 to P6 are
        // G54 to G59.
        const size_t system = size_t(p == 0 ? m.coordinateSystem : p - 1);
        Axes& offset = a.offsets.coordinateSystems[system];
        for (size_t i = 0; i < 3; ++i) {
            if (!words.given[i])
                continue;
            // L2 stores the words as they are; axes without a word keep their offset.
            if (l == 2) {
                offset[i] = words.values[i];
            } else {
                // L20 picks the offset that makes the current position read as the given value. At
                // machine X100 without G92, X10 stores 90, and 100 - 90 reads as 10.
                offset[i] = single(single(a.position[i] - a.offsets.g92[i]) - words.values[i]);
                if (i == 2)
                    offset[i] = single(offset[i] - a.offsets.toolLength);
            }
        }
        a.synchronous = true;
        axesTaken = true;
        break;
    }
    case 280:
    case 300: { // G28 / G30: over the given point to the stored position
        const Axes stored = nonModal == 280 ? a.offsets.g28 : a.offsets.g30;
        // The point on the way follows the current distance mode and moves just the named axes;
        // the second move then takes all three to the stored position. "G91G28Z5" first raises Z
        // by 5. Without axis words the first move is left out.
        if (words.any()) {
            const Axes via = targetOf(words, a.position, m, a.offsets, false);
            a.moves.append(rapidMove(a.position, via));
            a.position = via;
        }
        a.moves.append(rapidMove(a.position, stored));
        a.position = stored;
        axesTaken = true;
        break;
    }
    // Stores the machine position before any motion of this line. Axis words are not used up here
    // and still drive the current motion mode.
    case 281:
    case 301:
        (nonModal == 281 ? a.offsets.g28 : a.offsets.g30) = a.position;
        a.synchronous = true;
        break;
    case 920: // G92: the current position gets the given work coordinates
        if (!words.any())
            return failed(a, NoAxisWords);
        // In the firmware's order, in single precision: position - system - value - tool length.
        for (size_t i = 0; i < 3; ++i) {
            if (!words.given[i])
                continue;
            // At machine X50 with 20 in the coordinate system, "G92X5" gives 50 - 20 - 5 = 25,
            // after which the position reads 5.
            double& g92 = a.offsets.g92[i];
            g92 = single(single(single(a.position[i]) - a.offsets.coordinateSystems[size_t(m.coordinateSystem)][i])
                         - words.values[i]);
            if (i == 2)
                g92 = single(g92 - a.offsets.toolLength);
        }
        axesTaken = true;
        break;
    case 921:
        // G92.1 clears the G92 offset alone; coordinate systems and tool length stay.
        a.offsets.g92 = {};
        break;
    default:
        break;
    }

    // G53 holds for this line alone, as it is not stored in the modal state.
    const bool machineCoordinates = nonModal == 530;
    // Refused even when the line has no axis words.
    if (machineCoordinates && m.motion != MotionMode::Rapid && m.motion != MotionMode::Linear)
        return failed(a, G53InvalidMotionMode);
    const bool arc = m.motion == MotionMode::ArcClockwise || m.motion == MotionMode::ArcCounterClockwise;
    // Axis words need no motion command of their own; they run under the mode left by earlier
    // lines.
    if (words.any() && !axesTaken) {
        const Axes to = targetOf(words, a.position, m, a.offsets, machineCoordinates);
        if (m.motion == MotionMode::Cancelled)
            return failed(a, AxisWordsExist);
        if (m.motion == MotionMode::Rapid) {
            a.moves.append(rapidMove(a.position, to));
        } else {
            // Also catches inverse time without an F word, for which the feed was set to 0 above.
            if (m.feed <= 0)
                return failed(a, UndefinedFeedRate);
            double length = distance(a.position, to);
            if (arc) {
                // Replaces the straight distance by the path along the arc, leaving the end point
                // as it is.
                if (const int error = arcLength(b, a.position, to, m, unit, &length))
                    return failed(a, error);
            }
            if (m.motion == MotionMode::Probe) {
                // A probe needs a direction to travel in, so a target equal to the position is an
                // error.
                if (length == 0)
                    return failed(a, InvalidTarget);
                a.probe = m.probeCode;
                a.synchronous = true;
            }
            // An arc is a single move to its end point; its length shows in the duration. A path
            // of 15.7 mm at F100 takes 0.157 minutes.
            a.moves.append(feedMove(to, length, m));
        }
        // For a probe too this is the programmed target, as contact plays no part here.
        a.position = to;
    } else if (b.command[Motion] >= 0 && (arc || m.motion == MotionMode::Probe)) {
        // A G2, G3 or G38.x written on the line must find axis words that nothing else has used.
        // G0 or G1 alone is fine and merely selects the mode.
        return failed(a, NoAxisWords);
    }

    // Compared with the interpreter's own members, which still hold the state before this line.
    // Selecting G54 while it is active is therefore no change, whereas G10, G92 and G92.1 count as
    // one even if the numbers stay the same.
    a.changesFrame = nonModal == 100 || nonModal == 920 || nonModal == 921
                     || m.coordinateSystem != modalState.coordinateSystem
                     || a.offsets.toolLength != offsets.toolLength;
    a.synchronous = a.synchronous || a.changesFrame;

    // Comes after the motion, so moves on the same line still run under the old modes. M1 has no
    // case and does nothing.
    switch (b.command[Stopping]) {
    case 0:
        a.flow = ProgramFlow::Paused;
        a.synchronous = true;
        break;
    case 2:
    case 30: // program end: back to the defaults of a new program
        // Units, feed, speed, tool and offsets survive the end of the program; a program that ran
        // in inches leaves G20 active.
        a.flow = ProgramFlow::Ended;
        a.synchronous = true;
        m.motion = MotionMode::Linear;
        m.plane = 0;
        m.incremental = false;
        m.inverseTime = false;
        m.coordinateSystem = 0;
        m.spindle = 5;
        m.mist = m.flood = false;
        break;
    default:
        break;
    }
    return a;
}

GcodeAction GcodeInterpreter::interpretJog(const QByteArray& words) const
{
    GcodeAction a = startAction();
    Block b;
    if (const int error = readBlock(words, &b))
        return failed(a, error);
    // Units, distance mode, G53, axis words and a feed rate; the parser's modes stay as they are.
    for (int group = 0; group < GroupCount; ++group) {
        const int code = b.command[size_t(group)];
        // Even a motion command such as G1 is refused in a jog.
        if (code >= 0 && group != Units && group != Distance && !(group == NonModal && code == 530))
            return failed(a, InvalidJogCommand);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // N is accepted and ignored; S, T, P and the arc words are errors.
        if (b.has(letter) && !std::strchr("FNXYZ", letter))
            return failed(a, InvalidJogCommand);
    }
    // A separate copy that never enters the action: committing a jog moves the position but leaves
    // units, distance mode and feed as they were.
    ModalState jog = modalState;
    if (b.command[Units] >= 0)
        jog.inches = b.command[Units] == 200;
    if (b.command[Distance] >= 0)
        jog.incremental = b.command[Distance] == 910;
    const double unit = jog.inches ? 25.4 : 1.0;
    // The feed of earlier lines does not count; a jog must bring its own, above zero.
    if (!b.has('F') || b.value('F') <= 0)
        return failed(a, UndefinedFeedRate);
    jog.feed = b.value('F') * unit;
    // Without this a parser left in G93 would have feedMove() take the jog feed as moves per
    // minute.
    jog.inverseTime = false;
    const AxisWords axisWords(b, unit);
    if (!axisWords.any())
        return failed(a, NoAxisWords);
    // Uses the selected coordinate system with its offsets, unless G53 asks for machine
    // coordinates.
    const Axes to = targetOf(axisWords, a.position, jog, offsets, b.command[NonModal] == 530);
    a.moves.append(feedMove(to, distance(a.position, to), jog));
    a.position = to;
    return a;
}

void GcodeInterpreter::commit(const GcodeAction& action)
{
    modalState = action.modal;
    offsets = action.offsets;
    current = action.position;
}

// Coordinate systems, G28 and G30 positions and the current position are kept; the modes return to
// their defaults.
void GcodeInterpreter::reset()
{
    modalState = ModalState();
    offsets.g92 = {};
    offsets.toolLength = 0;
}

// The counterpart of reset(): clears what that keeps, apart from the position, and leaves G92,
// tool length and the modes alone.
void GcodeInterpreter::clearStoredOffsets()
{
    offsets.coordinateSystems = {};
    offsets.g28 = {};
    offsets.g30 = {};
}

Axes GcodeInterpreter::workOffset() const
{
    return workOffsetOf(modalState, offsets);
}

QByteArray GcodeInterpreter::parserState() const
{
    const ModalState& m = modalState;
    // Indexed by the motion mode, so the order must match that type. "G38." gets its last digit
    // from the probe code: 382 prints as "G38.2".
    static const char* const motions[] = {"G0", "G1", "G2", "G3", "G38.", "G80"};
    QByteArray text = QByteArray("[GC:") + motions[int(m.motion)];
    if (m.motion == MotionMode::Probe)
        text += QByteArray::number(m.probeCode - 380);
    text += " G" + QByteArray::number(54 + m.coordinateSystem) + " G" + QByteArray::number(17 + m.plane);
    text += m.inches ? " G20" : " G21";
    text += m.incremental ? " G91" : " G90";
    text += m.inverseTime ? " G93" : " G94";
    text += " M" + QByteArray::number(m.spindle);
    // Both coolants can be on at once and then print as "M7 M8"; M9 stands for neither.
    if (m.mist)
        text += " M7";
    if (m.flood)
        text += " M8";
    if (!m.mist && !m.flood)
        text += " M9";
    // The feed is stored in millimetres and converted back for G20: 254 prints as "10.0". An
    // inverse-time feed has no length in it and stays unconverted.
    const QByteArray feed = m.inches && !m.inverseTime ? QByteArray::number(m.feed / 25.4, 'f', 1)
                                                        : QByteArray::number(qRound(m.feed));
    text += " T" + QByteArray::number(m.tool) + " F" + feed + " S" + QByteArray::number(qRound(m.speed)) + ']';
    return text;
}

QList<QByteArray> GcodeInterpreter::parameters(bool inches) const
{
    // G92 and the tool length are printed apart from the coordinate systems, not added into them.
    // The tool length is a single number because it concerns Z alone.
    QList<QByteArray> lines;
    for (size_t i = 0; i < offsets.coordinateSystems.size(); ++i)
        lines.append("[G" + QByteArray::number(54 + int(i)) + ':'
                     + printCoordinates(offsets.coordinateSystems[i], inches) + ']');
    lines.append("[G28:" + printCoordinates(offsets.g28, inches) + ']');
    lines.append("[G30:" + printCoordinates(offsets.g30, inches) + ']');
    lines.append("[G92:" + printCoordinates(offsets.g92, inches) + ']');
    lines.append("[TLO:" + printCoordinate(offsets.toolLength, inches) + ']');
    return lines;
}

// The copy that lets the interpreting methods be const. The position is the programmed one after
// the last committed action.
GcodeAction GcodeInterpreter::startAction() const
{
    GcodeAction a;
    a.modal = modalState;
    a.offsets = offsets;
    a.position = current;
    return a;
}

Move GcodeInterpreter::rapidMove(const Axes& from, const Axes& to) const
{
    // The maximum rates of the three axes, from $110 onwards, in mm/min. They must not be zero, as
    // they divide the distances below.
    const Axes rates = settings.axes(110);
    // The axis that needs longest sets the time. With 100 mm in X at 2500 and 50 mm in Z at 500,
    // that is 0.04 against 0.1 minutes, so 0.1. Acceleration is not counted.
    double minutes = 0;
    for (size_t i = 0; i < 3; ++i)
        minutes = qMax(minutes, qAbs(to[i] - from[i]) / rates[i]);
    // The speed is along the path and can exceed a single axis rate: 100 mm in both X and Y at
    // 2500 gives about 3536. A move to the same point takes no time and gets speed 0.
    return {to, minutes, minutes > 0 ? distance(from, to) / minutes : 0.0};
}

} // namespace GrblSim
