#pragma once

#include "vantrell/platform/pcb2gcode/ShapeUnion.h"

#include <clipper.hpp>

#include <map>
#include <vector>

namespace PcbStandin {

// What a Gerber layer draws, in Clipper units, in the order of its polarity changes: each level
// is dark (adds) or clear (takes away from everything drawn before it). A level holds closed
// areas (flashes, regions, strokes of non-round apertures) and the lines drawn with round
// apertures, kept per pen radius until the union draws them. The centre lines of all strokes
// and the contours of all regions are kept as drawn, for a board outline.
class Artwork
{
public:
    // The polarity of what is drawn from now on; dark at the start.
    void setClear(bool clear);
    // Polygons with outer contours of positive and holes of negative orientation.
    void addArea(const ClipperLib::Paths& polygons);
    // One region's closed contour, whichever way it runs.
    void addContour(ClipperLib::Path contour);
    // An open polyline drawn with a round pen of this radius (units).
    void addRoundStroke(ClipperLib::Path line, ClipperLib::cInt radius);
    // The centre line of a stroke of any aperture, from its first point to its last.
    void addCentreLine(ClipperLib::Path line);

    bool isEmpty() const;
    // Everything drawn, dark levels added and clear ones taken away in order: each group one
    // outer contour (positive) with its holes (negative).
    ShapeGroups dark() const;
    const std::vector<ClipperLib::Path>& centreLines() const { return lines; }
    const std::vector<ClipperLib::Path>& regionContours() const { return regions; }

private:
    struct Level
    {
        bool clear = false;
        ShapeGroups areas;
        std::map<ClipperLib::cInt, ShapeGroups> roundStrokes;
    };
    Level& current();

    std::vector<Level> levels;
    std::vector<ClipperLib::Path> lines;
    std::vector<ClipperLib::Path> regions;
};

} // namespace PcbStandin
