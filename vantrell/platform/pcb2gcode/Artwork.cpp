/*
 * Collects drawn shapes into a list of levels, one per polarity change, and turns them into
 * outlines only when the result is asked for. Drawing calls append to the last level, so the order
 * of calls to setClear between them decides what is added and what is taken away. Centre lines and
 * region contours go into separate lists that polarity does not touch.
 */
#include "vantrell/platform/pcb2gcode/Artwork.h"

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"
#include "vantrell/platform/pcb2gcode/ShapeUnion.h"

#include <algorithm>

namespace PcbStandin {

namespace {

const ClipperLib::cInt kThinnestPen = ClipperLib::cInt(0.0005 * kUnitsPerMm);

} // namespace

// Creates the first, dark level on first use. The reference goes stale once setClear pushes
// another level.
Artwork::Level& Artwork::current()
{
    if (levels.empty())
        levels.emplace_back();
    return levels.back();
}

void Artwork::setClear(bool clear)
{
    if (current().clear == clear)
        return;
    // A change with nothing drawn since the last one only changes the level's polarity.
    if (current().areas.empty() && current().roundStrokes.empty())
        current().clear = clear;
    else
        levels.push_back(Level{clear, {}, {}});
}

void Artwork::addArea(const ClipperLib::Paths& polygons)
{
    if (!polygons.empty())
        current().areas.push_back(polygons);
}

void Artwork::addContour(ClipperLib::Path contour)
{
    if (contour.size() < 3)
        return;
    // Stored before the reversal below, so the outline keeps the direction it was drawn in.
    regions.push_back(contour);
    // Every contour is drawn whole: with positive orientation the non-zero union fills each one.
    if (!ClipperLib::Orientation(contour))
        ClipperLib::ReversePath(contour);
    current().areas.push_back({std::move(contour)});
}

void Artwork::addRoundStroke(ClipperLib::Path line, ClipperLib::cInt radius)
{
    if (line.empty())
        return;
    // A line of no width (a board outline drawn with a zero-size pen) still counts, hairline thin.
    current().roundStrokes[std::max(radius, kThinnestPen)].push_back({std::move(line)});
}

void Artwork::addCentreLine(ClipperLib::Path line)
{
    if (line.size() >= 2)
        lines.push_back(std::move(line));
}

// Polarity is not weighed: artwork with only clear shapes is not empty, though dark() has nothing
// to take them from.
bool Artwork::isEmpty() const
{
    return std::all_of(levels.begin(), levels.end(),
                       [](const Level& level) { return level.areas.empty() && level.roundStrokes.empty(); });
}

ShapeGroups Artwork::dark() const
{
    ShapeGroups result;
    for (const Level& level : levels) {
        ShapeGroups shapes = level.areas;
        for (const auto& [radius, strokes] : level.roundStrokes) {
            // ClipperOffset widens all its paths by one distance, hence one pass per radius.
            const ShapeGroups drawn = unionOf(strokes, [radius = radius](const ShapeGroups& batch) {
                ClipperLib::ClipperOffset pen;
                pen.ArcTolerance = kChordTolerance * kUnitsPerMm;
                for (const ClipperLib::Paths& line : batch)
                    pen.AddPaths(line, ClipperLib::jtRound, ClipperLib::etOpenRound);
                ClipperLib::Paths drawn;
                pen.Execute(drawn, double(radius));
                return groupsOf(std::move(drawn));
            });
            shapes.insert(shapes.end(), drawn.begin(), drawn.end());
        }
        // Level order matters: a dark pad, a clear hole, then a dark dot in the hole leaves the
        // dot standing.
        if (level.clear) {
            result = differenceOf(std::move(result), shapes);
        } else {
            shapes.insert(shapes.end(), std::make_move_iterator(result.begin()), std::make_move_iterator(result.end()));
            result = unionOf(std::move(shapes));
        }
    }
    return result;
}

} // namespace PcbStandin
