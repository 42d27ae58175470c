/*
 * Builds a containment tree one contour at a time, in whatever order they arrive. A new contour
 * descends through the nodes that enclose it until it becomes a leaf or takes the place of a
 * contour it surrounds. Each node caches its contour's box and first point, so most candidates are
 * dismissed without a point-in-polygon test; setPolygon() keeps these in step with the contour.
 */
#include "sketchvane/cam/PocketNode.h"

#include "sketchvane/base/GcodePolygon.h"
#include "sketchvane/cam/CamLog.h"

#include <cmath>

namespace {

// Whether the point lies inside the polygon under the odd-even rule.
bool insidePolygon(const GcodePolygon& polygon, QPointF point)
{
    return polygon.containsPoint(point, Qt::OddEvenFill);
}

} // namespace

// A null polygon leaves a node that refuses every contour of three or more points.
PocketNode::PocketNode(GcodePolygon* polygon) : polygon(nullptr)
{
    if (polygon)
        setPolygon(polygon, boxOf(*polygon));
}

PocketNode::~PocketNode() = default;

PocketNode::Box PocketNode::boxOf(const GcodePolygon& polygon)
{
    Box box;
    if (polygon.isEmpty())
        return box;
    box.left = box.right = polygon.first().x();
    box.top = box.bottom = polygon.first().y();
    for (const QPointF& point : polygon) {
        // One non-finite coordinate discards the box gathered so far; the default box holds every
        // point, which leaves the decision to the polygon test.
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            return Box();
        box.left = std::min(box.left, point.x());
        box.right = std::max(box.right, point.x());
        box.top = std::min(box.top, point.y());
        box.bottom = std::max(box.bottom, point.y());
    }
    box.known = true;
    return box;
}

void PocketNode::setPolygon(GcodePolygon* contour, const Box& box)
{
    polygon = contour;
    box_ = box;
    first_ = contour->isEmpty() ? QPointF() : contour->first();
}

bool PocketNode::encloses(QPointF point) const
{
    return box_.holds(point) && insidePolygon(*polygon, point);
}

bool PocketNode::addGcodePolygon(GcodePolygon* contour)
{
    if (!contour || contour->size() < 3)
        return true;
    return addGcodePolygon(contour, boxOf(*contour), contour->first());
}

bool PocketNode::addGcodePolygon(GcodePolygon* contour, const Box& box, QPointF first)
{
    if (!polygon) {
        qCDebug(lcSketchvaneCam) << "PocketNode::addGcodePolygon" << "nullptr";
        return false;
    }
    if (encloses(first)) {
        qCDebug(lcSketchvaneCam) << "PocketNode::addGcodePolygon" << "search child";
        for (auto child = children.begin(); child != children.end(); ++child) {
            // A child whose box holds neither the contour's first point nor whose first point
            // lies in the contour's box takes it neither inside nor around itself.
            const PocketNode& candidate = **child;
            if (!candidate.box_.holds(first) && !box.holds(candidate.first_))
                continue;
            if (!(*child)->addGcodePolygon(contour, box, first))
                continue;
            // The child that took the contour may now lie around later children.
            PocketNode* taker = child->get();
            // Only later children need the check: the earlier ones have already refused the
            // contour as neither inside nor around them. List iterators survive the erasure of
            // other elements, so `child` stays valid.
            for (auto later = std::next(child); later != children.end();) {
                if (!taker->encloses((*later)->first_)) {
                    ++later;
                    continue;
                }
                // Keeps the node alive past the erase, until its polygons have been collected and
                // filed again.
                const std::unique_ptr<PocketNode> moved = std::move(*later);
                later = children.erase(later);
                std::vector<GcodePolygon*> subtree;
                moved->collect(subtree);
                for (GcodePolygon* polygonBelow : subtree)
                    taker->addGcodePolygon(polygonBelow);
            }
            return true;
        }
        qCDebug(lcSketchvaneCam) << "PocketNode::addGcodePolygon" << "add child";
        children.push_back(std::make_unique<PocketNode>(contour));
        return true;
    }
    if (box.holds(first_) && insidePolygon(*contour, first_)) {
        qCDebug(lcSketchvaneCam) << "PocketNode::addGcodePolygon" << "swap parent";
        // Say small A is filed and larger B arrives around it: this node becomes B's, and a new
        // node for A takes over the former children. The old node must be made before setPolygon()
        // overwrites the contour pointer.
        auto old = std::make_unique<PocketNode>(polygon);
        old->children = std::move(children);
        children.clear();
        children.push_back(std::move(old));
        setPolygon(contour, box);
        return true;
    }
    return false;
}

// Parents come first so that, on refiling, an enclosing contour is already in place when its inner
// ones arrive.
void PocketNode::collect(std::vector<GcodePolygon*>& polygons) const
{
    polygons.push_back(polygon);
    for (const auto& child : children)
        child->collect(polygons);
}
