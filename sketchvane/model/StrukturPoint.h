#pragma once

#include "sketchvane/model/RPoint.h"
#include "sketchvane/model/StrukturNode.h"

class ElementIn;
class QDomElement;

// A point node of a drawing, drawn as a dot of `radius` screen pixels in its colour. Inside a
// graph the graph draws it.
class StrukturPoint : public RPoint, public StrukturNode
{
public:
    // A new point for drawing, numbered from the node counter.
    StrukturPoint(double x, double y, double radius, QColor color);
    // For loading: at (0, 0) with the element's default radius 5 and the default pen until
    // loadFromXML reads the element.
    explicit StrukturPoint(uint32_t nr);

    // The distance from p to the position, in single precision widened back to double; never
    // a miss. The snap point is the position.
    double getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest) override;
    // Whether the rectangle holds the position, edges included.
    bool inRect(const QRectF& rect) override;

    // Element "StrukturPoint" ("nr", "x", "y", "color", "z_lvl", "visible", "radius") with one
    // "Connection" child per connection for information; loading ignores those.
    void writeElement(ElementOut& parent) override;
    // Reads a "StrukturPoint" element; false for a null one. Missing or unreadable attributes
    // take the defaults. The number is read by the graph loader.
    bool loadFromXML(QDomNode& node) override;
    // The attributes of a "StrukturPoint" element, from a document or a stream.
    void readAttributes(const ElementIn& element);

    // Every node of a drawing graph is a point node.
    static StrukturPoint* of(Node* node) { return static_cast<StrukturPoint*>(node); }
};
