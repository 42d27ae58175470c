#pragma once

#include "sketchvane/model/RLine.h"
#include "sketchvane/model/StrukturConnection.h"

class StrukturPoint;

// A straight connection of a drawing. Its end coordinates are copies of the nodes' positions
// taken when it is made (or read from the file); they do not follow the nodes.
class StrukturLine : public RLine, public StrukturConnection
{
public:
    // A new line for drawing from the first node's position to the second's, numbered from the
    // connection counter.
    StrukturLine(StrukturPoint* node1, StrukturPoint* node2, QColor color);
    // For loading: coordinates 0 until loadFromXML reads the element.
    explicit StrukturLine(uint32_t nr);

    // The distance from p to the foot of its perpendicular on the line, which becomes the snap
    // point even on a miss; -1 when the foot lies outside the segment or on an end point, and
    // for a line of zero length.
    double getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest) override;
    // Whether either end lies in the rectangle, edges included.
    bool inRect(const QRectF& rect) override;

    // A black point exactly at `at` (not moved onto the line) and two black lines to it.
    bool splitAt(QPointF at, std::shared_ptr<Node>& newNode, std::shared_ptr<Connection>& first,
                 std::shared_ptr<Connection>& second) override;

    QVector<QPointF> asPartPointPath(QPointF from, QPointF to) override;
    QVector<QPointF> asSplitPointPath(QPointF at, Node* node, bool towards) override;
    QVector<QPointF> asPointPath(Node* node) override;

    // The box of the two end points.
    Extent extent() const override;

    // Element "StrukturLine": "nr", "x1", "y1", "x2", "y2", "node1_nr", "node2_nr", "color",
    // "z_lvl", "visible".
    void writeElement(ElementOut& parent) override;
    // Reads a "StrukturLine" element; the end nodes must already be in the line's graph. False
    // for a null element, a line without a graph, or an end that names no node of the graph
    // (the graph loader then skips the line). The graph enters the line into its nodes.
    bool loadFromXML(QDomNode& node) override;
    void readAttributes(const ElementIn& element) override;
};
