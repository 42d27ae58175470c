#pragma once

#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/StrukturConnection.h"

class StrukturPoint;

// A circular arc of a drawing from node1 (the start point) to node2 (the end point) over the
// signed span, counter-clockwise on the screen for a positive span (see RCircle).
class StrukturCircle : public RCircle, public StrukturConnection
{
public:
    // A new arc for drawing with all geometry 0, numbered from the connection counter; the
    // caller sets the geometry through RCircle's setters.
    StrukturCircle(StrukturPoint* node1, StrukturPoint* node2, QColor color);
    // For loading.
    explicit StrukturCircle(uint32_t nr);

    // The projection of p onto the arc when p's direction from the centre lies within the arc's
    // angular range; otherwise the arc's point at the smaller of its two angles.
    QPointF closestPointOnArc(QPointF p) const;
    // Points of the arc's circle from direction `angle` over the signed `span`, about 1 mm apart
    // (a hundredth of the circumference on circles shorter than 100 mm, never below 0.0001 mm).
    // The first point is always there, the point at angle + span never (bar rounding); a span of
    // 0 gives none. A circle whose step is not finite and positive (radius 0, infinite or
    // undefined) gives only the first point.
    QVector<QPointF> sampleArc(double angle, double span) const;

    // The distance from p to closestPointOnArc(p), which becomes the snap point; never a miss.
    double getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest) override;
    // Whether the start point or the end point lies in the rectangle, edges included.
    bool inRect(const QRectF& rect) override;

    // A black point at closestPointOnArc(at) and two black arcs to it around the same centre,
    // turning the same way.
    bool splitAt(QPointF at, std::shared_ptr<Node>& newNode, std::shared_ptr<Connection>& first,
                 std::shared_ptr<Connection>& second) override;

    QVector<QPointF> asPartPointPath(QPointF from, QPointF to) override;
    QVector<QPointF> asSplitPointPath(QPointF at, Node* node, bool towards) override;
    QVector<QPointF> asPointPath(Node* node) override;

    // The whole circle's square with the stored end points, a thousandth of the radius wider:
    // loaded arcs may hold end points off their circle, and the painter draws the arc from
    // 1/16 degrees as curves that stray a little from the circle.
    Extent extent() const override;

    // Element "StrukturCircle": "nr", "radius", "s_a", "e_a", "sp_a", "cx", "cy", "sx", "xy"
    // (the start point's y), "ex", "ey", "node1_nr", "node2_nr", "color", "z_lvl", "visible".
    void writeElement(ElementOut& parent) override;
    // Reads a "StrukturCircle" element; missing numbers read as 0. The span stays as saved even
    // where it differs from the difference of the two angles. False as for StrukturLine.
    bool loadFromXML(QDomNode& node) override;
    void readAttributes(const ElementIn& element) override;
};
