#pragma once

#include "sketchvane/model/StrukturLine.h"

class XmlReader;

// A line of a CAM tab graph that carries the height of a holding tab along it; 0 means no tab.
class StrukturTabLine : public StrukturLine
{
public:
    // A new line for drawing, numbered from the connection counter, without a tab.
    StrukturTabLine(StrukturPoint* node1, StrukturPoint* node2, QColor color);
    // For loading, without a tab.
    explicit StrukturTabLine(uint32_t nr);

    // A tab point exactly at `at` (radius 3) and two tab lines, all in the colour of the first
    // end node and without tabs.
    bool splitAt(QPointF at, std::shared_ptr<Node>& newNode, std::shared_ptr<Connection>& first,
                 std::shared_ptr<Connection>& second) override;

    // Element "StrukturTabLine" ("tab_heigth", "nr") around the line's "StrukturLine".
    void writeElement(ElementOut& parent) override;
    // Reads a "StrukturTabLine" element and its first "StrukturLine" child, when there is one;
    // false for a null element. Without that child the line has no end nodes.
    bool loadFromXML(QDomNode& node) override;
    // The same from the element the reader is in, read to its end, except that the end nodes
    // are not looked up: their numbers are given back, and false when there is no "StrukturLine"
    // child to name them.
    bool readXml(XmlReader& reader, uint32_t& node1Nr, uint32_t& node2Nr);

    // Drawn like a plain line, but only while it has no tab.
    void render(QPainter* painter) override;

    // Millimetres.
    double tabHeight = 0.0;
};
