#pragma once

#include <clipper.hpp>

#include <map>

namespace PcbStandin {

// What a Gerber layer draws (dark polarity only), in Clipper units: closed areas (flashes,
// regions, strokes of non-round apertures) and the lines drawn with round apertures, kept
// per pen radius until the union draws them.
class Artwork
{
public:
    // Polygons with outer contours of positive and holes of negative orientation.
    void addArea(const ClipperLib::Paths& polygons);
    // One closed contour, whichever way it runs.
    void addContour(ClipperLib::Path contour);
    // An open polyline drawn with a round pen of this radius (units).
    void addRoundStroke(ClipperLib::Path line, ClipperLib::cInt radius);

    bool isEmpty() const { return areas.empty() && roundStrokes.empty(); }
    // Everything drawn, as one union: outer contours positive, holes negative.
    ClipperLib::Paths dark() const;

private:
    ClipperLib::Paths areas;
    std::map<ClipperLib::cInt, ClipperLib::Paths> roundStrokes;
};

} // namespace PcbStandin
