#pragma once

// The picking and splitting of the drawing done the plain way, element by element and piece by
// piece, as the reference that the faster ways of the program must match exactly.
#include "sketchvane/base/DistanceObject.h"
#include "sketchvane/editor/Grid.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturNode.h"

#include <QRectF>
#include <limits>
#include <memory>
#include <vector>

namespace PlainWalk {

// Selector::pick over every node and connection of every graph.
inline std::shared_ptr<DistanceObject> pick(const StrukturGraphMap& graphs, Grid* grid, QPointF p,
                                            double radius, int flags)
{
    const double none = std::numeric_limits<double>::max();
    double a = none;
    std::shared_ptr<DistanceObject> gridCandidate;
    if (grid && (flags & Selector::PickGrid)) {
        std::shared_ptr<DistanceObject> reported;
        const double distance = grid->getDistance(p, reported);
        if (0 <= distance && distance < none) {
            a = distance;
            gridCandidate = reported;
        }
    }
    double best = none;
    double nodeDistance = -1;
    double connectionDistance = -1;
    std::shared_ptr<DistanceObject> last, node, connection;
    const auto consider = [&](DistanceObject* object, bool isNode) {
        std::shared_ptr<DistanceObject> reported;
        const double h = object->getDistance(p, reported);
        if (h >= 0 && h <= best) {
            last = reported;
            best = h;
            (isNode ? node : connection) = reported;
            (isNode ? nodeDistance : connectionDistance) = h;
        }
    };
    for (const auto& graph : graphs) {
        if (flags & Selector::PickNodes)
            for (const auto& entry : graph.second->getNodes())
                consider(StrukturNode::of(entry.second.get()), true);
        if (flags & Selector::PickConnections)
            for (const auto& entry : graph.second->getConnections())
                consider(StrukturConnection::of(entry.second.get()), false);
    }
    if (last && best <= radius) {
        if (node && nodeDistance < radius)
            return node;
        if (connection && connectionDistance < radius)
            return connection;
    }
    if (gridCandidate && a <= radius)
        return gridCandidate;
    return nullptr;
}

// Selector::pickInRect over every node and connection of every graph.
inline std::vector<DistanceObject*> pickInRect(const StrukturGraphMap& graphs, const QRectF& rect, int flags)
{
    std::vector<DistanceObject*> inside;
    for (const auto& graph : graphs) {
        if (flags & Selector::PickNodes)
            for (const auto& entry : graph.second->getNodes())
                if (StrukturNode::of(entry.second.get())->inRect(rect))
                    inside.push_back(StrukturNode::of(entry.second.get()));
        if (flags & Selector::PickConnections)
            for (const auto& entry : graph.second->getConnections())
                if (StrukturConnection::of(entry.second.get())->inRect(rect))
                    inside.push_back(StrukturConnection::of(entry.second.get()));
    }
    return inside;
}

// StrukturGraph::splitIntoConnectedGraphs as the loop that tests the graph from its lowest node
// and splits off the smaller side, one piece at a time; the new graphs in the order the loop
// finds them whole.
inline std::vector<std::unique_ptr<StrukturGraph>> split(StrukturGraph& graph)
{
    std::vector<std::unique_ptr<StrukturGraph>> made;
    std::vector<std::unique_ptr<StrukturGraph>> handedOver;
    std::vector<StrukturGraph*> stack{&graph};
    while (!stack.empty()) {
        StrukturGraph* current = stack.back();
        stack.pop_back();
        if (current->getNodes().empty())
            continue;
        if (current->testAllConnected(current->getNodes().begin()->second.get())) {
            for (auto& candidate : made)
                if (candidate.get() == current)
                    handedOver.push_back(std::move(candidate));
            continue;
        }
        std::unique_ptr<Graph> part = current->splitUnconnected();
        made.push_back(std::make_unique<StrukturGraph>());
        made.back()->addAllFrom(part.get());
        stack.push_back(made.back().get());
        stack.push_back(current);
    }
    return handedOver;
}

} // namespace PlainWalk
