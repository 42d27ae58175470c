#pragma once

#include "sketchvane/base/SaveableObject.h"

#include <QPolygonF>

class XmlReader;

// A polygon in drawing millimetres with an orientation flag: what the path selection hands to
// the CAM tools and what CAM operations keep as input, output and rings. A closed polygon
// repeats its first point as its last. A copyable value; copies take the points and the flag.
class GcodePolygon final : public QPolygonF, public SaveableObject
{
public:
    // Recomputes and returns the orientation from the points in their order (the closing edge
    // is the last point's own, no wrap-around): clockwise when the sum of
    // (x[i+1] - x[i]) * (y[i] + y[i+1]) is negative. With fewer than 3 points the stored flag
    // stays and is returned.
    bool isClockwise();

    // Element "GcodePolygon" with "clockwise" (0 or 1) and one "Point" child ("x", "y") per point.
    void writeElement(ElementOut& parent) override;
    // Reads a "GcodePolygon" element, appending its points to those already held. False for a
    // null element and for one without a "Point" child.
    bool loadFromXML(QDomNode& node) override;
    // The same from the element the reader is in, read to its end.
    bool readXml(XmlReader& reader);

    bool clockwise = false;
};
