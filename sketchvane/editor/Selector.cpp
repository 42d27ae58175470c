/*
 * Finds the grid point, node or connection near a position, and the nodes and connections in a
 * rectangle. Both searches first bring the index up to date with the graphs, then let it narrow
 * the elements to those nearby, and ask each of these for the exact answer. They share one result
 * buffer, which each search fills anew.
 */
#include "sketchvane/editor/Selector.h"

#include "sketchvane/base/DistanceObject.h"
#include "sketchvane/editor/Grid.h"

#include <cmath>
#include <limits>

Selector::Selector()
{
    zLevel = 6;
    pen.setColor(QColor(QStringLiteral("#cd84f1")));
}

Selector::~Selector() = default;

void Selector::setGrid(std::shared_ptr<Grid> grid)
{
    this->grid = std::move(grid);
}

// Only the pointer is kept, so the map must outlive its use here; with null, pick can still return
// a grid candidate.
void Selector::setGraphs(StrukturGraphMap* graphs)
{
    this->graphs = graphs;
}

std::shared_ptr<DistanceObject> Selector::pick(QPointF p, double radius, int flags)
{
    const double none = std::numeric_limits<double>::max();
    std::shared_ptr<DistanceObject> gridCandidate;
    double gridDistance = none;
    if (grid && (flags & PickGrid)) {
        std::shared_ptr<DistanceObject> reported;
        const double a = grid->getDistance(p, reported);
        if (0 <= a && a < none) {
            gridCandidate = std::move(reported);
            gridDistance = a;
        }
    }

    double best = none;
    double nodeDistance = -1.0;
    double connectionDistance = -1.0;
    bool anyCandidate = false;
    std::shared_ptr<DistanceObject> nodeCandidate;
    std::shared_ptr<DistanceObject> connectionCandidate;
    if (graphs && (flags & (PickNodes | PickConnections))) {
        // An element farther than the radius cannot be returned, and it cannot displace one
        // within the radius either: it never reaches a running best that such an element has
        // set. So the walk over the elements near p (a margin wider, for rounding) gives the
        // full walk's answer, ties included.
        const double reach = radius + 1e-6 * (std::fabs(radius) + std::fabs(p.x()) + std::fabs(p.y()));
        index.update(graphs);
        index.near(Extent(p - QPointF(reach, reach), p + QPointF(reach, reach)), nearby);
        for (const PickIndex::Element* near : nearby) {
            const PickIndex::Element& element = *near;
            if (!(flags & (element.isNode() ? PickNodes : PickConnections)))
                continue;
            // Fresh for each element, so a candidate never carries over from the one before.
            std::shared_ptr<DistanceObject> reported;
            const double h = element.object->getDistance(p, reported);
            // Written as a negation so that a distance that is not a number is skipped along with
            // negative ones. On a tie the later element wins.
            if (!(h >= 0 && h <= best))
                continue;
            anyCandidate = true;
            best = h;
            if (element.isNode()) {
                nodeCandidate = std::move(reported);
                nodeDistance = h;
            } else {
                connectionCandidate = std::move(reported);
                connectionDistance = h;
            }
        }
    }
    if (anyCandidate && best <= radius) {
        // A node goes before a closer connection: with radius 5, a node at 3 followed by a
        // connection at 1 gives the node. Had the connection been walked first, the node would
        // have failed against the best of 1. An element exactly at the radius is passed over here,
        // while the grid below accepts that distance.
        if (nodeCandidate && nodeDistance < radius)
            return nodeCandidate;
        if (connectionCandidate && connectionDistance < radius)
            return connectionCandidate;
    }
    if (gridCandidate && gridDistance <= radius)
        return gridCandidate;
    return nullptr;
}

void Selector::prepare()
{
    index.prepare(graphs);
}

std::vector<std::shared_ptr<DistanceObject>> Selector::pickInRect(const QRectF& rect, int flags)
{
    std::vector<std::shared_ptr<DistanceObject>> inside;
    if (!graphs)
        return inside;
    index.update(graphs);
    index.near(Extent(rect.topLeft(), rect.bottomRight()), nearby);
    // The walk order lists each graph's nodes before its connections already.
    for (const PickIndex::Element* near : nearby) {
        const PickIndex::Element& element = *near;
        // The index only narrows the choice; inRect decides. The grid flag has no effect in this
        // search.
        if ((flags & (element.isNode() ? PickNodes : PickConnections)) && element.object->inRect(rect))
            inside.push_back(element.handle());
    }
    return inside;
}
