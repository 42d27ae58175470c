/*
 * Reduces the rows of a program to the state they leave behind and writes that state back as
 * G-code. follow() takes the rows in program order; it gathers the words of a row first and
 * applies feed, lost positions and axis words after the last one, in that order. modal() then
 * splits the modal state into three parts, and approach() places those parts between its own
 * moves. Lengths and per-minute feeds are held in millimetres whatever units the program uses, and
 * are converted back only when a line is written.
 */
#include "vantrell/jobs/ProgramResume.h"

#include "vantrell/grbl/GcodeNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// A G number in tenths, so that G38.2 is 382 and G1 is 10; -1 when it is no number.
int code(const QString& value)
{
    // Rounding matters because 38.2 has no exact binary form; truncating a product just below 382
    // would give 381.
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? int(std::lround(number * 10)) : -1;
}

// The word as the controller writes it: "G" and the number without leading zeros.
QString gWord(int tenths)
{
    // 382 becomes "G38.2" and 10 becomes "G1", so a row's G01 matches the literals compared with
    // below.
    return QLatin1Char('G') + (tenths % 10 ? QString::number(tenths / 10.0, 'f', 1) : QString::number(tenths / 10));
}

// Commands of a row that use its axis words for something other than a move to them.
enum class AxisUse { Move, Nothing, SetPosition, Lost };

// Null and empty strings compare equal in Qt, so this drops the modal words that no row has set.
QStringList withoutEmpty(QStringList words)
{
    words.removeAll(QString());
    return words;
}

} // namespace

void ProgramResume::follow(const GcodeLineData& line)
{
    // These locals describe this row alone. They are applied after the loop, so a G53 or G91
    // counts for the axis words wherever it stands in the row.
    AxisUse use = AxisUse::Move;
    bool machineCoordinates = false;
    bool programEnds = false;
    bool positionsLost = false;
    std::optional<double> axisWords[AxisCount];
    bool axisUnreadable[AxisCount] = {false, false, false};
    std::optional<double> feedWord;

    for (const GcodeLineData::Word& word : line.getWords()) {
        const QChar letter = word.first.at(0);
        switch (letter.unicode()) {
        case 'G':
            switch (const int n = code(word.second)) {
            case 0: case 10: case 20: case 30: case 800:
                motion = gWord(n);
                // motion starts as G0 without any row saying so; the flag keeps modal() from
                // writing that default.
                motionSet = true;
                break;
            case 382: case 383: case 384: case 385:
                // A probe stops where it touches.
                motion = gWord(n);
                motionSet = true;
                use = AxisUse::Lost;
                break;
            case 170: case 180: case 190:
                plane = gWord(n);
                break;
            case 200: case 210:
                units = gWord(n);
                break;
            case 900: case 910:
                distance = gWord(n);
                break;
            case 930: case 940:
                feedMode = gWord(n);
                break;
            case 540: case 550: case 560: case 570: case 580: case 590:
                // Positions written in one system mean other places in another; the controller
                // starts in G54.
                if ((coordinateSystem.isEmpty() ? QStringLiteral("G54") : coordinateSystem) != gWord(n))
                    positionsLost = true;
                // Stored after the comparison, which needs the old system.
                coordinateSystem = gWord(n);
                break;
            case 530:
                machineCoordinates = true;
                break;
            case 40: case 281: case 301:
                // The axis words of such a row move nothing, so the known positions stay valid.
                use = AxisUse::Nothing;
                break;
            case 920:
                use = AxisUse::SetPosition;
                break;
            case 280: case 300: case 921: case 100: case 431: case 490:
                // Stored positions, offsets and tool lengths this cannot know.
                positionsLost = true;
                // Otherwise the axis words of this row would set positions again after
                // forgetPositions() has cleared them.
                use = AxisUse::Nothing;
                break;
            default:
                break;
            }
            break;
        case 'M':
            switch (const int n = GRBL::mCommand(word.second).value_or(-1)) {
            case 3: case 4: case 5:
                spindle = QLatin1Char('M') + QString::number(n);
                break;
            case 7: case 8:
                // M9 stands alone in the list, so it goes as soon as a coolant is switched on. M8
                // followed by M7 ends as M7, M8: both on, in sorted order.
                coolant.removeAll(QStringLiteral("M9"));
                if (!coolant.contains(QLatin1Char('M') + QString::number(n)))
                    coolant.append(QLatin1Char('M') + QString::number(n));
                coolant.sort();
                break;
            case 9:
                coolant = QStringList{QStringLiteral("M9")};
                break;
            case 2: case 30:
                programEnds = true;
                break;
            default:
                break;
            }
            break;
        case 'F': {
            bool ok = false;
            const double value = word.second.toDouble(&ok);
            if (ok && std::isfinite(value))
                feedWord = value;
            break;
        }
        case 'S':
            speed = word.second;
            break;
        case 'X': case 'Y': case 'Z': {
            // The letters are consecutive, so X, Y and Z give 0, 1 and 2, the values of the enum
            // Axis.
            const int axis = letter.unicode() - 'X';
            bool ok = false;
            const double value = word.second.toDouble(&ok);
            if (ok && std::isfinite(value))
                axisWords[axis] = value;
            else
                axisUnreadable[axis] = true;
            break;
        }
        default:
            break;
        }
    }

    // Within a row the controller sets feed mode, feed, units and distance mode before it moves.
    if (feedWord) {
        // An inverse-time value is no length per minute, so it is kept unconverted and stays out
        // of feedPerMinute and lowestFeed. Under G20, F10 per minute is stored as 254.
        inverseTimeFeed = feedMode == QLatin1String("G93");
        feed = inverseTimeFeed ? *feedWord : *feedWord * unitFactor();
        if (!inverseTimeFeed) {
            feedPerMinute = feed;
            lowestFeed = lowestFeed ? std::min(*lowestFeed, *feed) : *feed;
        }
    }
    // An unreadable X or Y may still be a sideways move, so such a row does not count as Z alone.
    const bool zAlone = axisWords[Z] && !axisWords[X] && !axisWords[Y] && !axisUnreadable[X] && !axisUnreadable[Y];
    // feedPerMinute already includes an F word of this same row, so "G1 Z-2 F100" yields 100 under
    // G21.
    if (zAlone && use == AxisUse::Move && !machineCoordinates && motion == QLatin1String("G1") && !inverseTimeFeed
        && feedPerMinute)
        plungeFeed = feedPerMinute;
    // Clearing comes before the axis words: changing from G54 with "G55 G0 X10" forgets all three
    // axes and then knows X again, while Y and Z stay unknown.
    if (positionsLost)
        forgetPositions();
    for (int axis = 0; axis < AxisCount; ++axis) {
        if (axisUnreadable[axis]) {
            position[axis].reset();
            continue;
        }
        if (!axisWords[axis])
            continue;
        const double value = *axisWords[axis] * unitFactor();
        // G92 renames the place where the tool stands. Nothing moves, so zByRapid keeps its value.
        if (use == AxisUse::SetPosition) {
            position[axis] = value;
        } else if (use == AxisUse::Lost || machineCoordinates) {
            // Just the axes named in the row are lost; after "G53 G0 Z0" X and Y are still known.
            position[axis].reset();
        } else if (use == AxisUse::Move && motion != QLatin1String("G80")) {
            // A relative move from an unknown place stays unknown. From 10, X5 leads to 15. An
            // unset distance mode counts as absolute.
            if (distance == QLatin1String("G91")) {
                if (position[axis])
                    *position[axis] += value;
            } else {
                position[axis] = value;
            }
            if (axis == Z)
                zByRapid = motion == QLatin1String("G0");
        }
    }
    // Last, so that the moves of the same row are taken in under the modes they were written for.
    if (programEnds)
        programEnd();
}

void ProgramResume::forgetPositions()
{
    for (std::optional<double>& axis : position)
        axis.reset();
}

void ProgramResume::programEnd()
{
    motion = QStringLiteral("G1");
    motionSet = true;
    plane = QStringLiteral("G17");
    distance = QStringLiteral("G90");
    feedMode = QStringLiteral("G94");
    // Compared before the assignment below, because positions counted in another system say
    // nothing about G54. Units, feed and speed are left as they are.
    if (coordinateSystem != QLatin1String("G54"))
        forgetPositions();
    coordinateSystem = QStringLiteral("G54");
    spindle = QStringLiteral("M5");
    coolant = QStringList{QStringLiteral("M9")};
}

ProgramResume::Modal ProgramResume::modal() const
{
    // Gives one line, or no line at all when none of the words is set, so that no empty line is
    // sent.
    const auto joined = [](const QStringList& words) {
        const QStringList set = withoutEmpty(words);
        return set.isEmpty() ? QStringList() : QStringList{set.join(QLatin1Char(' '))};
    };
    Modal state;
    state.setUp = joined({units, plane, coordinateSystem});
    if (spindle == QLatin1String("M5"))
        state.machineOn.append(spindle);
    else if (!spindle.isEmpty())
        state.machineOn.append(speed.isEmpty() ? spindle : spindle + QStringLiteral(" S") + speed);
    // Each coolant word becomes a line of its own, so M7 and M8 never share one.
    state.machineOn += coolant;
    QStringList rest{distance, feedMode};
    // G2/G3 cannot stand without axis words: the chosen row names its arc itself.
    if (motionSet && (motion == QLatin1String("G0") || motion == QLatin1String("G1") || motion == QLatin1String("G80")))
        rest.append(motion);
    // Written in the units now in force: a feed of 254 mm/min goes out as F10 under G20, even if
    // it was given under G21.
    if (feed)
        rest.append(QLatin1Char('F')
                    + (inverseTimeFeed ? GRBL::formatGcodeNumber(*feed) : GRBL::formatGcodeNumber(*feed / unitFactor())));
    state.rest = joined(rest);
    return state;
}

QStringList ProgramResume::approach(const Modal& state) const
{
    // The numbers follow this object's units while the units word comes from the given state, so
    // the two must agree.
    const auto number = [this](double millimetres) { return GRBL::formatGcodeNumber(millimetres / unitFactor()); };
    // Up first: the tool may stand in the work, or below the program's clearance.
    QStringList lines{QStringLiteral("G53 G0 Z0")};
    // Units and coordinate system must be set before the first work position is sent. The lift
    // above needs neither, as zero is the same in both units and G53 ignores the work system.
    lines += state.setUp;

    // Across at the top; the spindle starts above the place, not at the tool change or over a clamp.
    QStringList across{QStringLiteral("G90 G0")};
    // G90 is spelled out because the controller may still be in G91. An unknown axis is left out,
    // and with neither known there is no move across.
    for (const Axis axis : {X, Y})
        if (position[axis])
            across.append(QLatin1Char("XY"[axis]) + number(*position[axis]));
    if (across.size() > 1)
        lines.append(across.join(QLatin1Char(' ')));
    lines += state.machineOn;

    // Down the way the program came: at rapid where it came at rapid, else at the plunge feed.
    const std::optional<double> descentFeed = plungeFeed ? plungeFeed : lowestFeed;
    // A Z that is known but has neither a rapid nor a feed to reach it gets no descent.
    if (position[Z] && zByRapid)
        lines.append(QStringLiteral("G90 G0 Z") + number(*position[Z]));
    else if (position[Z] && descentFeed)
        lines.append(QStringLiteral("G90 G94 G1 Z") + number(*position[Z]) + QStringLiteral(" F")
                     + number(*descentFeed));
    // Last, because the moves above leave their own G90, motion mode and perhaps G94 and feed
    // behind, which these words replace.
    lines += state.rest;
    return lines;
}
