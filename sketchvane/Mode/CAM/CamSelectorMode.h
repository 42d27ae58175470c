#pragma once

#include "sketchvane/Mode/CAM/CamPathTree.h"
#include "sketchvane/base/GcodePolygon.h"
#include "sketchvane/base/RenderObject.h"
#include "sketchvane/model/RLine.h"
#include "sketchvane/model/RPoint.h"

#include <QPointF>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CADMode;
class Connection;
class CAMMode;
class DistanceObject;
class Node;
class Selector;
class Struktur;
class StrukturGraph;

// The path picker of the CAM tools, drawn above the drawing and hidden until its state is
// active. It picks on the drawing through the CAD container's selector, or, once switched with
// useCamSelector (the holding-tab tool), on the cut operations' tab graphs through the CAM
// container's. Made after the main widget registered: it puts itself into the scene and
// registers, and the registry attaches the CAM container, then the CAD container.
//
// Its state drives the gesture: a press starts it (startSelect); held 250 ms it becomes a
// rectangle (selectRect) that the release ends (select); a short click waits (checkStart) for
// the next press (select). A click selection follows the graph from element to element: every
// click appends the path from the last clicked element to the one under the cursor; a click at
// the first press point (green marker) closes the path, a click on nothing ends it open. A
// rectangle takes every simple graph with a node inside it whole, in graph-number order. Each
// ending hands the result on (emitPolygon, emitPolygons, or for the tab tool emitNodePath) and
// sends "selection done" (25) to the state machine, which resets the selector.
class CamSelectorMode : public RenderObject
{
    Q_OBJECT
public:
    CamSelectorMode();
    ~CamSelectorMode() override;

    // Stores the container; takes its selector when switched to the tab graphs.
    void setCamMode(CAMMode* camMode);
    // Takes the CAD container's selector unless switched to the tab graphs.
    void setCadMode(CADMode* cadMode);
    // Picks on the tab graphs from now on, whichever container comes first.
    void useCamSelector();

    std::shared_ptr<Selector> getSelector() const { return selector; }
    CAMMode* getCamMode() const { return camModePtr; }

    // Whether a rectangle selection takes closed, and open, simple graphs; the owning state
    // sets them.
    bool acceptClosed = true;
    bool acceptOpen = true;

    // The press that began the gesture; (-10000, -10000) for none.
    QPointF getStartPoint() const { return startPoint; }
    // The cursor in drawing coordinates, on the hovered element's snap point when there is one.
    QPointF getCursor() const { return cursor; }
    // Whether a rectangle selection is under way.
    bool isRectMode() const { return rectMode; }
    // Whether the cursor is at the first press point, where a click closes the path.
    bool isClosing() const { return closingMarker; }
    // Whether the hovered element lies on another graph than the last clicked one.
    bool isLineShown() const { return lineShown; }
    bool isHovering() const { return hovered != nullptr; }
    // The path the next click appends, the path clicked so far, the nodes between the last
    // clicked and the hovered element, and the polygons of the rectangle under way.
    const GcodePolygon& getPreviewPath() const { return previewPath; }
    const GcodePolygon& getAccumulatedPath() const { return accumulatedPath; }
    const std::vector<Node*>& getNodePath() const { return nodePath; }
    const std::vector<GcodePolygon>& getRectResult() const { return rectResult; }

    // The whole of a simple graph as one path: closed from its lowest-numbered node along that
    // node's lowest-numbered connection, or open from one end node to the other. False (target
    // untouched) when the graph is missing, not simple, not of the asked kind or has one
    // node at most.
    static bool saveSimpleGraph(StrukturGraph* graph, bool closed, GcodePolygon& target);

    void render(QPainter* painter) override;

public Q_SLOTS:
    void curPosition(int x, int y);
    void startSelect();
    void select();
    void selectRect();
    void checkStart();
    void activate();
    void deactivate();
    void reset();

Q_SIGNALS:
    void emitPolygon(GcodePolygon polygon);
    void emitPolygons(std::vector<GcodePolygon> polygons);
    void emitNodePath(Struktur* start, QPointF startPoint, Struktur* end, QPointF endPoint, std::vector<Node*> path);

private:
    struct PairHash
    {
        size_t operator()(const std::pair<const Connection*, const Node*>& key) const
        {
            return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
        }
    };
    // The points of the whole connection walked from the node; an arc's sampled once per drawing
    // state.
    QVector<QPointF> pointPathOf(Connection* connection, Node* from);
    // The lowest-numbered connection of n that joins it to m, or none.
    static Connection* linkBetween(Node* n, Node* m);
    // A graph as the selector saw it when it took an element of it.
    struct SeenGraph
    {
        const StrukturGraph* graph = nullptr;
        uint32_t nr = 0;
        uint64_t revision = 0;
    };
    static SeenGraph seenGraphOf(DistanceObject* object);
    // Whether the selector's map still holds the graph under its number at the revision seen:
    // revisions are never given twice, so a graph made where a destroyed one was cannot pass for
    // it. An element of no graph stays.
    bool stillSeen(const SeenGraph& seen) const;
    // Once the drawing has changed since the last look, forgets the hovered and the start
    // element whose graph changed or went, and whatever was built on either: nodes, paths and
    // preview. A graph opened or changed elsewhere leaves them.
    void dropStaleElements();
    // For the tab tool, makes the tab graphs of the cuts within a pick of the cursor.
    void openTabGraphsNearCursor();
    // What the cursor is over: the element under it, or the first press point to close at.
    void hover();
    // The nodes from the last clicked to the hovered element, and the preview along them.
    void searchNodePath();
    // previewPath from the start element's snap point to the marker along nodePath.
    void savePointPath(Struktur* start, Struktur* end);
    // How many leading nodes of nodePath previewBody already holds the points of, from this start
    // element and snap point; 0 when its start piece differs.
    size_t keptPreviewNodes(Struktur* start, QPointF from, bool linked) const;
    // The connection walked from nodePath[i - 1] to nodePath[i]: the search's own when it gave
    // them, else the lowest-numbered one between the two.
    Connection* linkAt(size_t i, bool linked) const;
    // Empties previewPath along with what it was built from.
    void forgetPreview();
    // The polygons of the graphs with a node in the rectangle under way.
    void updateRect();
    // Appends previewPath to the path so far, dropping their shared joint point.
    void appendPreview();
    // Tells the state machine that the selection has ended.
    static void sendSelectionDone();
    void drawPolyline(QPainter* painter, const QPolygonF& polyline);

    std::shared_ptr<Selector> selector;
    CAMMode* camModePtr = nullptr;
    bool rectMode = false;
    bool lineShown = false;
    bool closingMarker = false;
    QPointF cursor;
    double zoom = 1.0;
    // From the start element's snap point to the hovered snap point.
    RLine startLine;
    RPoint marker;
    std::shared_ptr<DistanceObject> hovered;
    std::shared_ptr<DistanceObject> startObject;
    // The graphs of the two as they were picked.
    SeenGraph hoveredGraph;
    SeenGraph startGraph;
    QPointF startPoint;
    // The moving corner of the rectangle: the cursor.
    QPointF rectCorner;
    std::vector<Node*> nodePath;
    // The connections between consecutive nodes of nodePath, when the search gave them.
    std::vector<Connection*> nodeLinks;
    GcodePolygon previewPath;
    // What previewPath holds up to the last node of nodePath: the start piece from `from` on the
    // start element, then the points of each link between `nodes`, with previewPath's size after
    // the start piece (ends[0]) and after each link. A path that shares the start and its leading
    // nodes with the last one keeps their points and appends only the rest: the cursor moving
    // along a long graph changes the end of the path, not its beginning.
    struct PreviewBody
    {
        Struktur* start = nullptr;
        QPointF from;
        std::vector<Node*> nodes;
        std::vector<Connection*> links;
        std::vector<int> ends;
    } previewBody;
    GcodePolygon accumulatedPath;
    std::vector<GcodePolygon> rectResult;
    // The graphs with a node in the rectangle, kept to be filled again on the next drag event.
    std::vector<StrukturGraph*> rectGraphs;
    bool camSelectorFlag = false;
    Struktur* pathStart = nullptr;
    Struktur* pathEnd = nullptr;

    // The last node path searched, reused while neither end element nor its graph changed:
    // the cursor moving along one element asks for the same path on every event.
    struct PathSearch
    {
        Struktur* start = nullptr;
        Struktur* end = nullptr;
        const StrukturGraph* graph = nullptr;
        uint64_t generation = 0;
    } lastSearch;
    // The search from the element clicked last, kept while it and the drawing stay.
    CamPathTree pathTree;
    // The drawing's change count when the selector last looked at it.
    uint64_t seenGeneration = 0;
    // The whole-graph polygons of the rectangle and the point paths of connections, as of
    // seenGeneration: a drag or a cursor moving along a long path asks for them on every event.
    std::unordered_map<const StrukturGraph*, GcodePolygon> rectPolygons;
    std::unordered_map<std::pair<const Connection*, const Node*>, QVector<QPointF>, PairHash> pointPaths;
};
