#pragma once

#include "sketchvane/model/StrukturPoint.h"

class XmlReader;

// A point node of a CAM tab graph that carries the height of a holding tab; 0 means no tab.
class StrukturTabPoint : public StrukturPoint
{
public:
    // A new point for drawing, numbered from the node counter, without a tab.
    StrukturTabPoint(double x, double y, double radius, QColor color);
    // For loading, without a tab.
    explicit StrukturTabPoint(uint32_t nr);

    // Element "StrukturTabPoint" ("tab_heigth", "nr") around the point's "StrukturPoint".
    void writeElement(ElementOut& parent) override;
    // Reads a "StrukturTabPoint" element and its first "StrukturPoint" child, when there is
    // one; false for a null element.
    bool loadFromXML(QDomNode& node) override;
    // The same from the element the reader is in, read to its end.
    void readXml(XmlReader& reader);

    // Drawn like a plain point, but only while it has no tab.
    void render(QPainter* painter) override;

    // Millimetres.
    double tabHeight = 0.0;
};
