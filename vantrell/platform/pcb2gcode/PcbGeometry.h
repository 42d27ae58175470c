#pragma once

#include <clipper.hpp>

#include <functional>
#include <vector>

// Geometry of the PCB stand-in: millimetres as Clipper's integer units, and the polygons of
// circles and arcs.
namespace PcbStandin {

// Clipper works on integers: 10 nm steps, so a board of ±10 m stays in its fast range.
constexpr double kUnitsPerMm = 100000.0;
// Largest deviation of a polygon from the circle or arc it stands for, in millimetres.
constexpr double kChordTolerance = 0.01;
// Ends of lines, and edges, closer than this (mm) meet: writers repeat the very same
// coordinates, and a circle's polygon lies this close to a line touching it.
constexpr double kMeetingDistance = 0.01;
// Coordinates and sizes beyond this many millimetres are refused as misread input.
constexpr double kLargestMm = 1000.0;

inline ClipperLib::cInt toUnits(double mm)
{
    return ClipperLib::cInt(mm * kUnitsPerMm + (mm < 0 ? -0.5 : 0.5));
}

inline double toMm(ClipperLib::cInt units)
{
    return double(units) / kUnitsPerMm;
}

inline ClipperLib::IntPoint toPoint(double xMm, double yMm)
{
    return ClipperLib::IntPoint(toUnits(xMm), toUnits(yMm));
}

// Number of straight pieces that keep a full circle of this radius (mm) within the tolerance.
int circleSegments(double radiusMm);

// A circle (counter-clockwise, positive orientation) around (cx, cy), all in millimetres.
ClipperLib::Path circle(double cx, double cy, double radius);

// Appends the points of an arc from the angle `start` over `sweep` radians (positive: counter-
// clockwise) around (cx, cy); the radius changes linearly from `startRadius` to `endRadius`
// so that the arc ends exactly where the file says. The start point itself is not appended.
void appendArc(ClipperLib::Path& path, double cx, double cy, double startRadius, double endRadius,
               double start, double sweep);

// The paths moved by (dx, dy) units.
ClipperLib::Paths translated(const ClipperLib::Paths& paths, ClipperLib::cInt dx, ClipperLib::cInt dy);

// An order in which to visit the points: each next one the nearest not yet visited, starting
// from the origin.
std::vector<size_t> nearestFirstOrder(const std::vector<ClipperLib::IntPoint>& points);

// Bounding box of all points; an empty box (left > right) when there are none.
struct Box
{
    ClipperLib::cInt left = 1;
    ClipperLib::cInt bottom = 1;
    ClipperLib::cInt right = 0;
    ClipperLib::cInt top = 0;
    bool isEmpty() const { return left > right; }
};
Box boundingBox(const ClipperLib::Paths& paths);

// Calls `visit` with each two indices of `boxes` whose boxes overlap by more than an edge (each
// pair once, the smaller left side first); `visit` returns false to stop.
void forEachOverlappingPair(const std::vector<Box>& boxes, const std::function<bool(size_t, size_t)>& visit);

// The result of one operation of the polygon library on closed paths, both filled by the
// non-zero rule.
ClipperLib::Paths clipped(ClipperLib::ClipType type, const ClipperLib::Paths& subject, const ClipperLib::Paths& clip);

// The area the paths enclose (units²), holes (negative orientation) taken away.
double areaOf(const ClipperLib::Paths& paths);

} // namespace PcbStandin
