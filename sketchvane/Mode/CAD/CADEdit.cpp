/*
 * Joins a new connection to the drawing and tells whether a picked element still belongs to it. A
 * join first resolves each occupied end to a node, splitting a connection where the end lies on
 * it, and only then builds the connection through the caller's factory. Splits are recorded as
 * they happen, so that a join that cannot be completed takes them back. Elements given to a join
 * should come straight from the membership check, because their graph pointers are followed
 * without another look.
 */
#include "sketchvane/Mode/CAD/CADEdit.h"

#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturPoint.h"

CADEdit::CADEdit(CADMode* cad) : cad(cad)
{
}

Struktur* CADEdit::element(const std::shared_ptr<DistanceObject>& pick) const
{
    auto* element = dynamic_cast<Struktur*>(pick.get());
    if (!element || !cad)
        return nullptr;
    // The kind decides the cast, since the graph pointer is reached through the concrete class.
    const bool node = element->kind == Struktur::KindNode;
    Graph* graph = node ? static_cast<StrukturNode*>(element)->graph : static_cast<StrukturConnection*>(element)->graph;
    if (!graph)
        return nullptr;
    // The graph pointer of an element whose graph is gone must not be followed: it is only
    // compared with the graphs held.
    bool held = false;
    for (const auto& entry : cad->getGraphs())
        if (static_cast<Graph*>(entry.second.get()) == graph) {
            held = true;
            break;
        }
    if (!held)
        return nullptr;
    if (node) {
        auto* asNode = static_cast<StrukturNode*>(element);
        // The number alone is not enough, as another element could be held under it; the address
        // must match too.
        const auto found = graph->getNodes().find(asNode->nr);
        return found != graph->getNodes().end() && found->second.get() == asNode ? element : nullptr;
    }
    auto* asConnection = static_cast<StrukturConnection*>(element);
    const auto found = graph->getConnections().find(asConnection->nr);
    return found != graph->getConnections().end() && found->second.get() == asConnection ? element : nullptr;
}

std::shared_ptr<StrukturPoint> CADEdit::newPoint(QPointF at)
{
    return std::make_shared<StrukturPoint>(at.x(), at.y(), 5.0, Qt::black);
}

std::shared_ptr<DistanceObject> CADEdit::pickOf(const std::shared_ptr<Node>& node)
{
    if (!node)
        return nullptr;
    // The result shares the node's reference count but points at its DistanceObject part, so
    // holding the pick keeps the whole node alive.
    return std::shared_ptr<DistanceObject>(node, static_cast<DistanceObject*>(StrukturPoint::of(node.get())));
}

std::shared_ptr<DistanceObject> CADEdit::join(Struktur* start, QPointF p1, Struktur* end, QPointF p2,
                                              const MakeConnection& make)
{
    // The record covers one join only; entries of an earlier, completed join must not be undone by
    // this one.
    splits.clear();
    // Tested before any split, so there is nothing to undo. QPointF compares approximately, so
    // nearly equal points are refused as well.
    if (p1 == p2) {
        qCDebug(lcSketchvaneEditor) << "CADEdit::join" << "zero length, refused";
        return nullptr;
    }
    if (!start && !end) {
        auto graph = std::make_unique<StrukturGraph>();
        auto a = newPoint(p1);
        auto b = newPoint(p2);
        graph->addNode(a);
        graph->addNode(b);
        graph->addConnection(make(a.get(), b.get()));
        // release gives up ownership, so from here on the graph belongs to the container.
        cad->addGraph(graph.release());
        return pickOf(b);
    }
    std::shared_ptr<Node> startNode;
    std::shared_ptr<Node> endNode;
    if (start) {
        startNode = nodeOn(start, p1);
        qCDebug(lcSketchvaneEditor) << "CADEdit::join" << (start->kind == Struktur::KindConnection ? "first con" : "first node");
    }
    // When the start has already failed, the end is not split, as the join is refused anyway.
    if (end && (!start || startNode)) {
        // The start split replaced the very connection the end lies on: the end lies on one of
        // its halves.
        const bool sameConnection = end == start && end->kind == Struktur::KindConnection;
        // With a line from 0 to 10, a start at 3 and an end at 7, the first split leaves 0-3 and
        // 3-10, and the second has to cut 3-10.
        endNode = sameConnection ? splitHalfAt(startNode, p2) : nodeOn(end, p2);
        qCDebug(lcSketchvaneEditor) << "CADEdit::join" << (end->kind == Struktur::KindConnection ? "second con" : "second node");
    }
    // The last test catches two different points that resolve to the same node, which would give a
    // connection from a node to itself.
    if ((start && !startNode) || (end && !endNode) || (startNode && startNode == endNode)) {
        qCDebug(lcSketchvaneEditor) << "CADEdit::join" << "dont merge";
        undoSplits();
        return nullptr;
    }
    if (startNode && endNode) {
        qCDebug(lcSketchvaneEditor) << "CADEdit::join" << "merge";
        cad->mergeGraphs(make(StrukturPoint::of(startNode.get()), StrukturPoint::of(endNode.get())));
        return pickOf(endNode);
    }
    if (startNode) {
        auto b = newPoint(p2);
        Graph* graph = startNode->graph;
        graph->addNode(b);
        graph->addConnection(make(StrukturPoint::of(startNode.get()), b.get()));
        return pickOf(b);
    }
    // Only the end is joined here. The new node still comes first in make, so the connection runs
    // from p1 to p2 as in the other cases.
    auto a = newPoint(p1);
    Graph* graph = endNode->graph;
    graph->addNode(a);
    graph->addConnection(make(a.get(), StrukturPoint::of(endNode.get())));
    return pickOf(endNode);
}

std::shared_ptr<Node> CADEdit::nodeOn(Struktur* element, QPointF p)
{
    if (element->kind == Struktur::KindConnection)
        return split(static_cast<StrukturConnection*>(element), p);
    // Nodes of another subtype than a point cannot be joined to; the null makes join refuse and
    // undo.
    if (element->kind != Struktur::KindNode || element->subtype != Struktur::SubtypePoint)
        return nullptr;
    auto* node = static_cast<StrukturNode*>(element);
    // The lookup fetches the graph's own shared pointer, which the raw element pointer cannot
    // supply.
    const auto found = node->graph->getNodes().find(node->nr);
    return found != node->graph->getNodes().end() ? found->second : nullptr;
}

std::shared_ptr<Node> CADEdit::split(Connection* connection, QPointF p)
{
    Graph* graph = connection->graph;
    const auto held = graph->getConnections().find(connection->nr);
    if (held == graph->getConnections().end())
        return nullptr;
    // This copy keeps the connection alive after the split has replaced it, so that undoSplits can
    // put it back.
    std::shared_ptr<Connection> original = held->second;
    std::shared_ptr<Node> node = graph->splitConnectionAt(original, p);
    if (node)
        splits.push_back({graph, node, original});
    return node;
}

std::shared_ptr<Node> CADEdit::splitHalfAt(const std::shared_ptr<Node>& node, QPointF p)
{
    Connection* half = nullptr;
    for (const auto& entry : node->connections) {
        std::shared_ptr<DistanceObject> nearest;
        const double distance = StrukturConnection::of(entry.second)->getDistance(p, nearest);
        // A point counts as lying on the half within 0.1 scene units; a negative distance is not
        // accepted as a hit.
        if (distance >= 0.0 && distance < 0.1)
            half = entry.second;
    }
    qCDebug(lcSketchvaneEditor) << "CADEdit::splitHalfAt" << (half ? "found" : "no half holds the end");
    return half ? split(half, p) : nullptr;
}

void CADEdit::undoSplits()
{
    // The order matters when the second split cut a half made by the first: that half must be back
    // in the graph before the first split's node is removed together with its halves.
    for (auto split = splits.rbegin(); split != splits.rend(); ++split) {
        split->graph->removeNode(split->node.get());
        split->graph->addConnection(split->original);
    }
    splits.clear();
}
