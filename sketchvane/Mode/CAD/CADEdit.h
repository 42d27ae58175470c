#pragma once

#include <QPointF>
#include <functional>
#include <memory>
#include <vector>

class CADMode;
class Connection;
class DistanceObject;
class Graph;
class Node;
class Struktur;
class StrukturConnection;
class StrukturPoint;

// One edit of the drawing by a CAD tool: a new line or arc between two points, each free or
// lying on a drawing element, joined to what it lies on (a node directly, a connection by
// splitting it there) and merging the graphs it joins. The edit is made whole or not at all:
// when a node cannot be found, the splits already made are undone and nothing is added.
class CADEdit
{
public:
    // Makes the new connection between its two nodes (not yet in a graph).
    using MakeConnection = std::function<std::shared_ptr<StrukturConnection>(StrukturPoint*, StrukturPoint*)>;

    explicit CADEdit(CADMode* cad);

    // The drawing element of a pick while it is still part of a graph the container holds; null
    // for no pick, a grid dot, or an element whose graph was dropped or that left its graph.
    Struktur* element(const std::shared_ptr<DistanceObject>& pick) const;

    // The connection from p1 to p2: joined at p1 to `start` and at p2 to `end` (each a live
    // drawing element or null); in a new graph when both are null. A zero-length connection
    // (p1 equal to p2, or both ends on one node) is refused. Returns the end node as a pick, or
    // null when nothing was made.
    std::shared_ptr<DistanceObject> join(Struktur* start, QPointF p1, Struktur* end, QPointF p2,
                                         const MakeConnection& make);

    // A new black point node of radius 5.
    static std::shared_ptr<StrukturPoint> newPoint(QPointF at);
    // The node as a pick, sharing ownership with its graph.
    static std::shared_ptr<DistanceObject> pickOf(const std::shared_ptr<Node>& node);

private:
    struct Split
    {
        Graph* graph;
        std::shared_ptr<Node> node;
        std::shared_ptr<Connection> original;
    };

    // The node of `element` at p: a point node itself, a connection split at p. Null when the
    // element is neither, or the split gives no node.
    std::shared_ptr<Node> nodeOn(Struktur* element, QPointF p);
    // The connection split at p, remembered so that it can be undone.
    std::shared_ptr<Node> split(Connection* connection, QPointF p);
    // The half of a connection just split at `node` that carries p, split again at p.
    std::shared_ptr<Node> splitHalfAt(const std::shared_ptr<Node>& node, QPointF p);
    // Undoes the splits, last first: each split's node and halves go, the connection returns.
    void undoSplits();

    CADMode* cad;
    std::vector<Split> splits;
};
