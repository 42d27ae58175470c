#pragma once

#include "vantrell/jobs/GcodeLineData.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the rows of a program before a given row leave behind, and the lines that bring the
// machine there from wherever it stands, as a careful machinist starts a program in the middle
// ("Start at Line") or takes it up again after a tool change: first a lift to the top of the
// machine (G53 Z0), then the modal state that frames the positions (units, plane, work coordinate
// system), a rapid move in X/Y to where the rows end, only then the spindle with its speed and
// the coolant, a descent to their Z, and then the rest of the modal state (distance mode,
// feed-rate mode, motion mode, feed). The chosen row follows.
//
// The descent is a rapid when the rows reached that Z at rapid; otherwise it goes at the
// program's plunge feed: the feed of the last feed move in Z alone before the row, without one
// the lowest feed of the rows, never the cutting feed the tool would otherwise go down at.
//
// Positions are followed through absolute and relative moves, arcs and G92. Where a row leaves
// an axis somewhere this cannot know (G28/G30, G53, G10, G92.1, probing, a tool-length offset, a
// change of coordinate system, a bracketed expression), that axis is not moved until a later row
// sets it again: the machine then stays at the top for it. Without a known way down the descent
// is left to the chosen row itself.
class ProgramResume
{
public:
    // The modal state as lines, in the three parts that the approach sends at their places.
    struct Modal
    {
        QStringList setUp;     // units, plane, coordinate system: before the moves
        QStringList machineOn; // spindle with its speed, coolant: above the place, before going down
        QStringList rest;      // distance and feed-rate modes, motion mode, feed: after the descent
    };

    // Takes in the next row.
    void follow(const GcodeLineData& line);
    // The modal state the rows followed set.
    Modal modal() const;
    // The lines that bring the tool to where the rows followed leave it, with the modal state
    // given, without line ends.
    QStringList approach(const Modal& state) const;
    // The lines to send before the start row: the approach with the rows' own modal state.
    QStringList lines() const { return approach(modal()); }

private:
    enum Axis { X = 0, Y = 1, Z = 2, AxisCount = 3 };

    // Millimetres per unit of the program's numbers.
    double unitFactor() const { return units == QLatin1String("G20") ? 25.4 : 1.0; }
    void forgetPositions();
    // The program ends (M2, M30): the controller's modal defaults.
    void programEnd();

    // Modal words as they stand after the rows followed; empty while no row set them.
    QString units;
    QString plane;
    QString coordinateSystem;
    QString distance;
    QString feedMode;
    QString motion = QStringLiteral("G0");
    bool motionSet = false;
    QString spindle;
    QString speed;
    // Coolant words in force ("M7", "M8"); "M9" alone when switched off; empty while unset.
    QStringList coolant;
    // The last F word: in mm/min when given per minute, else its inverse-time value.
    std::optional<double> feed;
    bool inverseTimeFeed = false;
    // The last feed given per minute, in mm/min.
    std::optional<double> feedPerMinute;
    // The feed of the last feed move in Z alone, and the lowest feed given per minute, in mm/min:
    // the feed of the descent, the first where there is one.
    std::optional<double> plungeFeed;
    std::optional<double> lowestFeed;
    // Work position in millimetres; unset while unknown.
    std::optional<double> position[AxisCount];
    // The last move to the Z position was a rapid.
    bool zByRapid = false;
};
