#include "vantrell/platform/pcb2gcode/Artwork.h"

#include "vantrell/platform/pcb2gcode/PcbGeometry.h"

#include <algorithm>

namespace PcbStandin {

namespace {

const ClipperLib::cInt kThinnestPen = ClipperLib::cInt(0.0005 * kUnitsPerMm);

} // namespace

void Artwork::addArea(const ClipperLib::Paths& polygons)
{
    areas.insert(areas.end(), polygons.begin(), polygons.end());
}

void Artwork::addContour(ClipperLib::Path contour)
{
    if (contour.size() < 3)
        return;
    // Every contour is dark: with positive orientation the non-zero union fills each one.
    if (!ClipperLib::Orientation(contour))
        ClipperLib::ReversePath(contour);
    areas.push_back(std::move(contour));
}

void Artwork::addRoundStroke(ClipperLib::Path line, ClipperLib::cInt radius)
{
    if (line.empty())
        return;
    // A line of no width (a board outline drawn with a zero-size pen) still counts, hairline thin.
    roundStrokes[std::max(radius, kThinnestPen)].push_back(std::move(line));
}

ClipperLib::Paths Artwork::dark() const
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(areas, ClipperLib::ptSubject, true);
    for (const auto& [radius, lines] : roundStrokes) {
        ClipperLib::ClipperOffset pen;
        pen.ArcTolerance = kChordTolerance * kUnitsPerMm;
        pen.AddPaths(lines, ClipperLib::jtRound, ClipperLib::etOpenRound);
        ClipperLib::Paths drawn;
        pen.Execute(drawn, double(radius));
        clipper.AddPaths(drawn, ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

} // namespace PcbStandin
