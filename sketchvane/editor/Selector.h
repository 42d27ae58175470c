#pragma once

#include "sketchvane/base/RenderObject.h"
#include "sketchvane/editor/PickIndex.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

class DistanceObject;
class Grid;

// Answers what lies under a point and what lies inside a rectangle of the drawing: the nodes
// and connections of its owner's graphs (asked through their picking interface) and, for a
// point, the grid's nearest dot. Returned objects share ownership with the graph element, so
// they stay valid when the element leaves its graph.
class Selector : public RenderObject
{
public:
    enum PickFlag { PickGrid = 1, PickNodes = 2, PickConnections = 4 };

    Selector();
    ~Selector() override;

    void setGrid(std::shared_ptr<Grid> grid);
    // The owner's map, which must outlive the selector's use of it.
    void setGraphs(StrukturGraphMap* graphs);
    const StrukturGraphMap* getGraphs() const { return graphs; }

    // The object to snap to within `radius` of p, or null. Nodes and connections share one
    // running best over the walk (graphs, then each graph's nodes and connections, ascending),
    // a later one winning a tie; within the radius a node is returned when it once was the best,
    // else a connection; both need a distance below the radius. Failing them, the grid's dot
    // within the radius (edge included), when PickGrid is given.
    std::shared_ptr<DistanceObject> pick(QPointF p, double radius, int flags);
    // Every node (PickNodes), then every connection (PickConnections), of each graph in turn,
    // that counts as inside the rectangle; PickGrid is ignored.
    std::vector<std::shared_ptr<DistanceObject>> pickInRect(const QRectF& rect, int flags);

    // Makes what the picks look up for the graphs as they are now on the global pool, so that
    // the first pick near a graph finds it made; graphs whose elements wait to be made are left
    // to the first pick near them.
    void prepare();
    // Whether that is still under way.
    bool preparing() const { return index.preparing(); }

private:
    std::shared_ptr<Grid> grid;
    StrukturGraphMap* graphs = nullptr;
    // Only elements near the point or rectangle can change a pick's answer; the index finds
    // them without asking the whole drawing.
    PickIndex index;
    std::vector<const PickIndex::Element*> nearby;
};
