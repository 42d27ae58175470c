#pragma once

#include <QPointF>
#include <list>
#include <memory>
#include <vector>

class GcodePolygon;

// One contour of a pocket's containment tree with the contours directly inside it. The root's
// children are outer pocket contours, their children holes, the holes' children islands that
// are pocketed again, and so on. A contour lies inside another when its first point does (odd-even
// rule). The node owns its children, not the polygons: the pocket keeps those.
class PocketNode
{
public:
    explicit PocketNode(GcodePolygon* polygon);
    ~PocketNode();
    PocketNode(const PocketNode&) = delete;
    PocketNode& operator=(const PocketNode&) = delete;

    // Files the polygon below this node, wherever the contours already filed lie: inside the
    // first child that takes it, with every later child inside that child's contour moved
    // under it (subtrees filed again); as a new child when no child takes it; in place of this
    // node's contour (which becomes the only child, with all children) when it lies around
    // it. True when it was filed, and for a polygon of fewer than 3 points, which is not filed;
    // false when it lies neither inside this contour nor around it.
    bool addGcodePolygon(GcodePolygon* polygon);

    GcodePolygon* polygon;
    std::list<std::unique_ptr<PocketNode>> children;

private:
    // The box around a contour's points, so that most containment tests end without looking at
    // the polygon: no point outside the box lies inside the contour. `known` is false when a
    // coordinate is no number; every test then asks the polygon.
    struct Box
    {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        bool known = false;
        bool holds(QPointF point) const
        {
            return !known || (point.x() >= left && point.x() <= right && point.y() >= top && point.y() <= bottom);
        }
    };
    static Box boxOf(const GcodePolygon& polygon);

    // addGcodePolygon() of a polygon of at least 3 points, with its box and first point.
    bool addGcodePolygon(GcodePolygon* polygon, const Box& box, QPointF first);
    void setPolygon(GcodePolygon* contour, const Box& box);
    // Whether the point lies inside this node's contour.
    bool encloses(QPointF point) const;
    // This node's polygon and those of its subtree, each parent before its children.
    void collect(std::vector<GcodePolygon*>& polygons) const;

    Box box_;
    // The contour's first point, the one the containment tests look at.
    QPointF first_;
};
