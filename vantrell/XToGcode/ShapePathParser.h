#pragma once

#include "vantrell/view3d/GcodeWordParser.h"

#include <QVector>

// Turns the moves of one shape of dxf2gcode's export into the points of its outline: feed moves
// add their end point, arcs (G2 clockwise, G3 counter-clockwise, in the XY plane) are flattened
// into about ten segments per radian (more for large radii), rapid moves only move. Coordinates
// stay in the program's units. One instance per shape.
class ShapePathParser
{
public:
    struct Point
    {
        float x;
        float y;
    };

    // Follows the shape's lines in order, adding to the points.
    void parse(const QVector<GcodeWordParser>& lines);
    const QVector<Point>& getPoints() const { return points; }

private:
    // A line with a G word selects the motion; one without G, F and M words but with a target
    // repeats the last motion; lines with an F or M word and no G word are skipped.
    void parseLine(const GcodeWordParser& line);
    void move(GcodeWordParser::Motion motion, const GcodeWordParser& line);
    // Adds the arc's points from the position to `target`, its end point included.
    void addArc(const GcodeWordParser& line, float targetX, float targetY, bool clockwise);

    QVector<Point> points;
    float x = 0;
    float y = 0;
    float z = 0;
    GcodeWordParser::Motion motion = GcodeWordParser::NoMotion;
};
