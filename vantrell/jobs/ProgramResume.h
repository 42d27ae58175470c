#pragma once

#include "vantrell/jobs/GcodeLineData.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the rows before the start row of "Start at Line" leave behind, and the lines that bring
// the machine there from wherever it stands, as a careful machinist starts a program in the
// middle: first a lift to the top of the machine (G53 Z0), then the modal state the skipped rows
// set (units, plane, work coordinate system, spindle with its speed, coolant), a rapid move in X/Y
// to where the skipped rows end, a descent to their Z at the program's plunge feed, and then the
// rest of the modal state (distance mode, feed-rate mode, motion mode, feed). The chosen row
// follows.
//
// The plunge feed is the feed of the last feed move in Z alone before the start row; without one
// it is the lowest feed of the skipped rows, never the cutting feed the tool would otherwise go
// down at.
//
// Positions are followed through absolute and relative moves, arcs and G92. Where a row leaves
// an axis somewhere this cannot know (G28/G30, G53, G10, G92.1, probing, a tool-length offset, a
// change of coordinate system, a bracketed expression), that axis is not moved until a later row
// sets it again: the machine then stays at the top for it. Without a known feed the descent is
// left to the chosen row itself.
class ProgramResume
{
public:
    // Takes in the next skipped row.
    void follow(const GcodeLineData& line);
    // The lines to send before the start row, without line ends.
    QStringList lines() const;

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
};
