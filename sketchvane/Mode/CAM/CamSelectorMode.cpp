/*
 * Turns cursor moves, clicks and drags over the drawing's graphs into polygons or a node path. A
 * cursor move finds the hovered element, searches the nodes from the start element to it and
 * builds the preview points along them; a click appends that preview or ends the gesture, emitting
 * the result before the "selection done" event. Raw pointers into the graphs are held between
 * events, so the cursor, press, click and paint handlers call dropStaleElements before using them.
 * Painting also records the zoom, which later cursor moves use to turn pixel radii into drawing
 * units.
 */
#include "sketchvane/Mode/CAM/CamSelectorMode.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturPoint.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QPainter>
#include <algorithm>
#include <typeinfo>

namespace {

// Above the drawing (5), beside the CAD tools.
const int SelectorLevel = 6;
const QColor SelectionColor(QStringLiteral("#ffaf40"));
const QColor ClosingColor(QStringLiteral("#32ff7e"));
const double SelectionPenWidth = 2.0;
const double MarkerRadius = 6.0;
// Screen pixels: how near an element must be to be hovered, and the cursor to the first press
// point to close the path there.
const double HoverRadius = 8.0;
// Both radii are divided by the zoom before use: at zoom 2 the path closes within 4.5 drawing
// units of the first press point and elements are hovered within 4.
const double ClosingRadius = 9.0;
// The start point that stands for no gesture.
const QPointF NoStart(-10000, -10000);

// The drawing-graph element behind a pick (a node first, then a connection) and its graph.
struct PickedElement
{
    Struktur* element = nullptr;
    StrukturGraph* graph = nullptr;
};

// A null object fails both casts and gives an empty result. The graph can be null even when the
// element is not, namely when the owner is no StrukturGraph, so callers check it separately.
PickedElement pickedElement(DistanceObject* object)
{
    if (auto* node = dynamic_cast<StrukturNode*>(object))
        return {node, dynamic_cast<StrukturGraph*>(node->graph)};
    if (auto* connection = dynamic_cast<StrukturConnection*>(object))
        return {connection, dynamic_cast<StrukturGraph*>(connection->graph)};
    return {};
}

// The graph of a drawing point, known without a cross-cast: a rectangle over a large drawing
// picks a hundred thousand of them on every drag event. None for other objects.
const Graph* ownerOf(DistanceObject* object)
{
    // The object must not be null. The comparison is for exact types, so a class derived from
    // either point type gets null here and takes the slower route through pickedElement.
    const std::type_info& type = typeid(*object);
    if (type == typeid(StrukturPoint) || type == typeid(StrukturTabPoint))
        return static_cast<StrukturNode*>(object)->graph;
    return nullptr;
}

StrukturConnection* asConnection(Struktur* element)
{
    // The static cast rests on the kind field alone; a null element gives null.
    return element && element->kind == Struktur::KindConnection ? static_cast<StrukturConnection*>(element) : nullptr;
}

void appendPoints(GcodePolygon& target, const QVector<QPointF>& points)
{
    for (const QPointF& point : points)
        target.append(point);
}

QPointF nodePosition(Node* node)
{
    return StrukturPoint::of(node)->position();
}

} // namespace

CamSelectorMode::CamSelectorMode() : startPoint(NoStart)
{
    zLevel = SelectorLevel;
    visible = false;
    // The marker and the start line take copies of this pen, so the widths later set on it while
    // painting do not reach the start line.
    pen = QPen(QBrush(SelectionColor, Qt::SolidPattern), SelectionPenWidth, Qt::SolidLine, Qt::RoundCap,
               Qt::RoundJoin);
    marker.pen = pen;
    marker.setSize(MarkerRadius);
    startLine.pen = pen;
    ModuleRegistry* registry = ModuleRegistry::instance();
    if (RenderEngine2D* view = registry->getRenderEngine())
        view->getScene()->addObject(this);
    registry->registerSelectorMode(this);
}

CamSelectorMode::~CamSelectorMode()
{
    // The view is asked for again rather than remembered, since the registry may no longer have
    // one by now.
    if (inScene)
        if (RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine())
            view->getScene()->removeObject(this);
}

void CamSelectorMode::setCamMode(CAMMode* camMode)
{
    // Stored even while the CAD selector is in use, so that a later useCamSelector can take the
    // selector from it.
    camModePtr = camMode;
    if (camSelectorFlag && camModePtr)
        selector = camModePtr->getSelector();
}

void CamSelectorMode::setCadMode(CADMode* cadMode)
{
    if (!camSelectorFlag && cadMode)
        selector = cadMode->getSelector();
}

void CamSelectorMode::useCamSelector()
{
    // Set before the container is looked at: if none is attached yet, setCamMode sees the flag and
    // takes the selector then, and setCadMode no longer replaces it.
    camSelectorFlag = true;
    if (camModePtr)
        selector = camModePtr->getSelector();
}

void CamSelectorMode::activate()
{
    visible = true;
    // Each activation starts from an empty gesture; deactivate only hides the selector and leaves
    // its state as it was.
    reset();
    ModuleRegistry::instance()->updateView();
}

void CamSelectorMode::deactivate()
{
    visible = false;
    ModuleRegistry::instance()->updateView();
}

// Clears the gesture but not pathTree, pointPaths or rectPolygons. Those depend on the state of
// the drawing rather than on the gesture, and dropStaleElements empties them when the drawing
// changes.
void CamSelectorMode::reset()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::reset";
    hovered.reset();
    startObject.reset();
    hoveredGraph = SeenGraph();
    startGraph = SeenGraph();
    pathStart = nullptr;
    pathEnd = nullptr;
    rectMode = false;
    lineShown = false;
    closingMarker = false;
    startPoint = NoStart;
    nodePath.clear();
    nodeLinks.clear();
    forgetPreview();
    accumulatedPath.clear();
    lastSearch = PathSearch();
}

void CamSelectorMode::curPosition(int x, int y)
{
    dropStaleElements();
    const QPointF p = ModuleRegistry::instance()->mapToScene(x, y);
    // The rectangle corner keeps the raw position, while hover may move the cursor and the marker
    // onto a snap point.
    rectCorner = p;
    cursor = p;
    marker.setPosition(p);
    // Only one of the next two calls does any work: hover returns at once in rectangle mode,
    // updateRect outside it.
    hover();
    updateRect();
    ModuleRegistry::instance()->updateView();
}

CamSelectorMode::SeenGraph CamSelectorMode::seenGraphOf(DistanceObject* object)
{
    // The number and the revision are copied now because the graph may be destroyed later, when
    // neither could be read from it.
    const StrukturGraph* graph = object ? pickedElement(object).graph : nullptr;
    return graph ? SeenGraph{graph, graph->nr, graph->revision()} : SeenGraph();
}

bool CamSelectorMode::stillSeen(const SeenGraph& seen) const
{
    if (!seen.graph)
        return true;
    const StrukturGraphMap* graphs = selector ? selector->getGraphs() : nullptr;
    if (!graphs)
        return false;
    const auto filed = graphs->find(seen.nr);
    // Only a graph found in the map is looked at: the one seen may be gone.
    return filed != graphs->end() && filed->second.get() == seen.graph && seen.graph->revision() == seen.revision;
}

void CamSelectorMode::dropStaleElements()
{
    // One counter comparison settles the common case of an unchanged drawing, which keeps this
    // cheap enough for every cursor move and repaint.
    const uint64_t generation = Graph::drawingGeneration();
    if (generation == seenGeneration)
        return;
    seenGeneration = generation;
    // Kept by address: an address may now stand for something else.
    rectPolygons.clear();
    pointPaths.clear();
    pathTree.clear();
    lastSearch = PathSearch();
    // An element that is not set counts as staying, so an empty selector never takes the longer
    // way below.
    const bool startStays = !startObject || stillSeen(startGraph);
    const bool hoveredStays = !hovered || stillSeen(hoveredGraph);
    if (startStays && hoveredStays)
        return;
    // Elements of a graph that changed or went, and what was built on them, may point into
    // nothing: keep no pointer into it. The path clicked so far is only points and stays.
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::dropStaleElements" << startStays << hoveredStays;
    if (!startStays) {
        startObject.reset();
        startGraph = SeenGraph();
    }
    if (!hoveredStays) {
        hovered.reset();
        hoveredGraph = SeenGraph();
    }
    // The node path and the preview join the start to the hovered element, so they go when either
    // one does, even if the other is kept.
    pathStart = nullptr;
    pathEnd = nullptr;
    nodePath.clear();
    nodeLinks.clear();
    forgetPreview();
    lineShown = false;
}

void CamSelectorMode::openTabGraphsNearCursor()
{
    if (!camSelectorFlag || !camModePtr)
        return;
    // The same radius as the pick in hover, so the tab graphs a pick could reach are there before
    // it runs.
    const double radius = HoverRadius / zoom;
    camModePtr->openTabGraphs(Extent(cursor - QPointF(radius, radius), cursor + QPointF(radius, radius)));
}

void CamSelectorMode::hover()
{
    if (rectMode)
        return;
    // Tested before any picking, so near the first press point closing wins over hovering. The
    // hovered element then stays the one from the last pick.
    if (QLineF(startPoint, cursor).length() < ClosingRadius / zoom) {
        marker.pen.setColor(ClosingColor);
        closingMarker = true;
        marker.setPosition(startPoint);
        // Nothing has been appended yet, so closing here means the whole graph of the start
        // element: tried as a closed loop first, then as an open run. If it is neither, the
        // ordinary path search below applies.
        if (accumulatedPath.isEmpty() && startObject) {
            StrukturGraph* graph = pickedElement(startObject.get()).graph;
            if (saveSimpleGraph(graph, true, previewPath) || saveSimpleGraph(graph, false, previewPath)) {
                // The preview now holds a whole graph instead of start piece and links. Without
                // this reset savePointPath could cut it at sizes recorded for another path.
                previewBody = PreviewBody();
                return;
            }
        }
        searchNodePath();
        return;
    }
    if (!selector)
        return;
    // Takes back the selection colour after the closing colour was set on the marker.
    marker.pen = pen;
    closingMarker = false;
    openTabGraphsNearCursor();
    hovered = selector->pick(cursor, HoverRadius / zoom, Selector::PickNodes | Selector::PickConnections);
    hoveredGraph = seenGraphOf(hovered.get());
    if (!hovered) {
        // nodePath and lastSearch stay, so coming back to the same element rebuilds the points
        // without a new search.
        forgetPreview();
        return;
    }
    // Only the far end moves; the near end stays on the snap point of the start element, where
    // savePointPath reads it.
    startLine.setLine(startLine.x1(), startLine.y1(), hovered->snapPoint.x(), hovered->snapPoint.y());
    cursor = hovered->snapPoint;
    marker.setPosition(hovered->snapPoint);
    searchNodePath();
}

void CamSelectorMode::searchNodePath()
{
    if (!startObject || !hovered) {
        nodePath.clear();
        nodeLinks.clear();
        lastSearch = PathSearch();
        lineShown = false;
        return;
    }
    const PickedElement start = pickedElement(startObject.get());
    const PickedElement end = pickedElement(hovered.get());
    // No path can cross from one graph to another, so the straight start line is shown instead.
    if (!start.graph || start.graph != end.graph) {
        lineShown = true;
        nodePath.clear();
        nodeLinks.clear();
        // Back on the start's graph, the path is searched again.
        lastSearch = PathSearch();
        return;
    }
    const PathSearch search{start.element, end.element, start.graph, Graph::drawingGeneration()};
    if (search.start != lastSearch.start || search.end != lastSearch.end || search.graph != lastSearch.graph
        || search.generation != lastSearch.generation) {
        // The tree is built once per start element; each new hovered element then only reads its
        // path out of it.
        if (!pathTree.isFor(start.graph, start.element))
            pathTree.build(start.graph, start.element);
        nodePath = pathTree.pathTo(end.element, &nodeLinks);
        lastSearch = search;
    }
    // Runs even when the search was reused: the snap point can slide along one connection while
    // the nodes stay the same, and the last points follow it.
    savePointPath(start.element, end.element);
    lineShown = false;
}

// Builds the preview from three parts: the piece of the start element up to the first node, the
// links between the nodes, and the piece from the last node to the marker. The first two are
// recorded in previewBody so that the next call can keep what has not changed.
void CamSelectorMode::savePointPath(Struktur* start, Struktur* end)
{
    pathStart = start;
    pathEnd = end;
    const QPointF from(startLine.x1(), startLine.y1());
    const QPointF to = marker.position();
    StrukturConnection* startConnection = asConnection(start);
    StrukturConnection* endConnection = asConnection(end);
    // Without nodes there is only a preview when both ends are connections; it then runs directly
    // from one snap point to the other.
    if (nodePath.empty()) {
        forgetPreview();
        if (!startConnection || !endConnection)
            return;
        qCDebug(lcSketchvaneCam) << "CamSelectorMode::savePointPath" << "both con";
        appendPoints(previewPath, startConnection->asPartPointPath(from, to));
        previewPath.append(to);
        return;
    }
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::savePointPath" << "save start";
    // A path of 4 nodes needs 3 links. With any other count the links are looked up node by node
    // in linkAt.
    const bool linked = nodeLinks.size() + 1 == nodePath.size();
    size_t kept = keptPreviewNodes(start, from, linked);
    if (kept == 0) {
        forgetPreview();
        if (startConnection)
            appendPoints(previewPath, startConnection->asSplitPointPath(from, nodePath.front(), false));
        else if (start != static_cast<Struktur*>(StrukturNode::of(nodePath.front())))
            previewPath.append(from);
        // A start node is the path's first node, whose position the next piece begins with.
        previewBody.start = start;
        previewBody.from = from;
        previewBody.nodes.assign(1, nodePath.front());
        previewBody.ends.assign(1, previewPath.size());
        kept = 1;
    } else {
        // Cuts off the old end piece and the links that differ. If each link gives one point, a
        // path A, B, C begun at node A has ends 0, 1, 2; moving on to A, B, D keeps 2 nodes, cuts
        // the points to ends[1] = 1 and appends only the link from B to D.
        previewPath.resize(previewBody.ends[kept - 1]);
        previewBody.nodes.resize(kept);
        previewBody.links.resize(kept - 1);
        previewBody.ends.resize(kept);
    }
    for (size_t i = kept; i < nodePath.size(); ++i) {
        Connection* link = linkAt(i, linked);
        // A missing link adds no points but is still recorded, which keeps nodes one longer than
        // links and as long as ends.
        if (link)
            appendPoints(previewPath, pointPathOf(link, nodePath[i - 1]));
        previewBody.nodes.push_back(nodePath[i]);
        previewBody.links.push_back(link);
        previewBody.ends.push_back(previewPath.size());
    }
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::savePointPath" << "save end";
    // The end piece and the marker position are left out of previewBody, because they change with
    // nearly every cursor move.
    if (endConnection)
        appendPoints(previewPath, endConnection->asSplitPointPath(to, nodePath.back(), true));
    previewPath.append(to);
}

size_t CamSelectorMode::keptPreviewNodes(Struktur* start, QPointF from, bool linked) const
{
    const PreviewBody& body = previewBody;
    // The coordinates are compared one by one because the == of QPointF is approximate, and a
    // start that moved slightly must still rebuild its piece.
    if (body.nodes.empty() || body.start != start || body.from.x() != from.x() || body.from.y() != from.y()
        || body.nodes.front() != nodePath.front())
        return 0;
    const size_t shared = std::min(body.nodes.size(), nodePath.size());
    size_t kept = 1;
    // Links are compared as well as nodes, since two nodes may be joined by more than one
    // connection. Held nodes A, B, C, D against a new path A, B, E give 2.
    while (kept < shared && body.nodes[kept] == nodePath[kept] && body.links[kept - 1] == linkAt(kept, linked))
        ++kept;
    return kept;
}

Connection* CamSelectorMode::linkAt(size_t i, bool linked) const
{
    // i must be at least 1, as the link leads to node i from the one before it.
    return linked ? nodeLinks[i - 1] : linkBetween(nodePath[i - 1], nodePath[i]);
}

void CamSelectorMode::forgetPreview()
{
    // Dropped rather than cleared: a click may share its points with the path clicked so far.
    QPolygonF().swap(previewPath);
    previewBody = PreviewBody();
}

Connection* CamSelectorMode::linkBetween(Node* n, Node* m)
{
    for (const auto& entry : n->connections) {
        Connection* connection = entry.second;
        const bool joins = (connection->node1 == n && connection->node2 == m)
                           || (connection->node1 == m && connection->node2 == n);
        // The connection must be filed under the same key at both nodes to count as a link.
        if (joins && m->connections.count(entry.first))
            return connection;
    }
    return nullptr;
}

QVector<QPointF> CamSelectorMode::pointPathOf(Connection* connection, Node* from)
{
    StrukturConnection* drawn = StrukturConnection::of(connection);
    // A line's points are its end: nothing to keep. An arc is sampled, which is worth keeping.
    if (drawn->subtype == Struktur::SubtypeLine)
        return drawn->asPointPath(from);
    // The node is part of the key because the points depend on the direction: the same arc walked
    // from its other end is a separate entry.
    const std::pair<const Connection*, const Node*> key(connection, from);
    auto known = pointPaths.find(key);
    if (known == pointPaths.end())
        known = pointPaths.emplace(key, drawn->asPointPath(from)).first;
    return known->second;
}

bool CamSelectorMode::saveSimpleGraph(StrukturGraph* graph, bool closed, GcodePolygon& target)
{
    if (!graph)
        return false;
    // A closed graph is refused when an open one is asked for and the other way round, so callers
    // that take both kinds call twice.
    if (!graph->isSimple() || graph->isClosed() != closed || graph->getNodes().size() < 2)
        return false;
    Node* first = nullptr;
    Node* last = nullptr;
    if (closed) {
        // A loop starts and ends at the same node, so the walk is over when it comes back there.
        first = last = graph->getNodes().begin()->second.get();
    } else {
        const std::vector<Node*> ends = graph->getEndNodes();
        if (ends.size() != 2)
            return false;
        first = ends[0];
        last = ends[1];
    }
    // Collected apart and swapped in only on success, so a walk that fails halfway leaves the
    // target as it was.
    GcodePolygon walked;
    Node* node = first;
    const Connection* cameThrough = nullptr;
    // A simple graph is walked through each connection once; more steps mean a damaged graph.
    for (size_t step = 0; step < graph->getConnections().size(); ++step) {
        // Takes the first connection that is not the one just walked. Connections are compared
        // rather than nodes, so a loop of two nodes joined by two arcs is walked out along one and
        // back along the other.
        auto next = node->connections.begin();
        if (next != node->connections.end() && next->second == cameThrough)
            ++next;
        // The only way on is the way back: a dead end before the last node.
        if (next == node->connections.end() || next->second == cameThrough)
            return false;
        Connection* connection = next->second;
        Node* other = connection->otherEnd(node);
        if (!other || other == node)
            return false;
        appendPoints(walked, StrukturConnection::of(connection)->asPointPath(node));
        // The pieces do not include their far node, so the last position is added here. A triangle
        // of lines with one point each gives 3 + 1 = 4 points, the first equal to the last.
        if (other == last) {
            walked.append(nodePosition(last));
            target.swap(walked);
            return true;
        }
        node = other;
        cameThrough = connection;
    }
    return false;
}

void CamSelectorMode::updateRect()
{
    if (!rectMode || !selector)
        return;
    // Width and height are negative when the drag goes right or down from the press, hence
    // normalized() below: corner 10 and start 4 give a width of -6, which becomes the span 4 to
    // 10.
    const QRectF rect(rectCorner.x(), rectCorner.y(), startPoint.x() - rectCorner.x(), startPoint.y() - rectCorner.y());
    // A graph's nodes come one after the other: each run gives its graph once, and the graphs
    // are then put in number order without repeats.
    rectGraphs.clear();
    const Graph* previous = nullptr;
    for (const std::shared_ptr<DistanceObject>& object : selector->pickInRect(rect.normalized(), Selector::PickNodes)) {
        if (const Graph* owner = ownerOf(object.get()); owner && owner == previous)
            continue;
        StrukturGraph* graph = pickedElement(object.get()).graph;
        if (graph)
            rectGraphs.push_back(graph);
        // An object without a graph does not end the run of the previous one.
        previous = graph ? graph : previous;
    }
    // Sorting has to come first, since std::unique only removes neighbours that are equal. It also
    // fixes the order in which the polygons are emitted.
    std::sort(rectGraphs.begin(), rectGraphs.end(),
              [](const StrukturGraph* a, const StrukturGraph* b) { return a->nr < b->nr; });
    rectGraphs.erase(std::unique(rectGraphs.begin(), rectGraphs.end()), rectGraphs.end());
    rectResult.clear();
    rectResult.reserve(rectGraphs.size());
    for (StrukturGraph* graph : rectGraphs) {
        // An empty polygon stands for a graph that yields none.
        auto known = rectPolygons.find(graph);
        if (known == rectPolygons.end()) {
            GcodePolygon polygon;
            if (!(acceptClosed && saveSimpleGraph(graph, true, polygon))
                && !(acceptOpen && saveSimpleGraph(graph, false, polygon)))
                polygon.clear();
            known = rectPolygons.emplace(graph, polygon).first;
        }
        if (!known->second.isEmpty())
            rectResult.push_back(known->second);
    }
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::curPositionRect" << "graphs:" << rectGraphs.size()
                             << "path size:" << rectResult.size();
}

void CamSelectorMode::startSelect()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::startSelect";
    // The drawing may have changed since the cursor last moved.
    dropStaleElements();
    // The cursor already sits on the snap point when something is hovered, so the gesture starts
    // exactly on the element.
    startPoint = cursor;
    if (hovered) {
        startObject = hovered;
        startGraph = hoveredGraph;
        // The mirror of hover: here the near end moves and the far end stays.
        startLine.setLine(hovered->snapPoint.x(), hovered->snapPoint.y(), startLine.x2(), startLine.y2());
    }
    ModuleRegistry::instance()->updateView();
}

void CamSelectorMode::checkStart()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::checkStart";
}

void CamSelectorMode::selectRect()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::selectRect";
    rectMode = true;
    // The owning state may have changed what a rectangle takes.
    rectPolygons.clear();
    // Filled at once, so a release without a further cursor move still has a result.
    updateRect();
}

void CamSelectorMode::appendPreview()
{
    if (previewPath.isEmpty())
        return;
    // The path so far ends at the point where the preview begins. With 3 points so far and a
    // preview of 4, the joined path has 3 - 1 + 4 = 6.
    if (!accumulatedPath.isEmpty())
        accumulatedPath.removeLast();
    accumulatedPath.append(previewPath);
}

void CamSelectorMode::select()
{
    qCDebug(lcSketchvaneCam) << "CamSelectorMode::select";
    dropStaleElements();
    // The order of the cases matters: a rectangle ignores what is hovered, and closing comes
    // before hovering because an element usually lies under the first press point too.
    if (rectMode) {
        if (!rectResult.empty())
            Q_EMIT emitPolygons(rectResult);
        sendSelectionDone();
        return;
    }
    if (closingMarker) {
        appendPreview();
        if (!accumulatedPath.isEmpty() && accumulatedPath.first() == accumulatedPath.last())
            qCDebug(lcSketchvaneCam) << "CamSelectorMode::select" << "emit closed poly";
        Q_EMIT emitPolygon(accumulatedPath);
        sendSelectionDone();
        return;
    }
    if (hovered) {
        // A node path exists only between two elements of one graph: a pick on another graph,
        // or without a start, only moves the start.
        if (camSelectorFlag && !lineShown && pathStart && pathEnd) {
            Q_EMIT emitNodePath(pathStart, QPointF(startLine.x1(), startLine.y1()), pathEnd, marker.position(),
                                nodePath);
            sendSelectionDone();
        }
        // The clicked element becomes the start of the next stretch, while startPoint stays at the
        // first press so that the path can still be closed there.
        startObject = hovered;
        startGraph = hoveredGraph;
        startLine.setLine(hovered->snapPoint.x(), hovered->snapPoint.y(), startLine.x2(), startLine.y2());
        appendPreview();
        return;
    }
    // A click on nothing ends the gesture even when no path was clicked; only the polygon is then
    // left out.
    if (!accumulatedPath.isEmpty())
        Q_EMIT emitPolygon(accumulatedPath);
    sendSelectionDone();
}

void CamSelectorMode::sendSelectionDone()
{
    if (Sketchvane* mainWidget = ModuleRegistry::instance()->getMainWidget())
        sendUserEvent(mainWidget->getStateMaschine(), new UserBaseEvent(UserEventId::SelectionDone));
}

void CamSelectorMode::drawPolyline(QPainter* painter, const QPolygonF& polyline)
{
    if (polyline.size() < 2)
        return;
    // Divided by the zoom so that the line stays 3 pixels wide on screen: at zoom 2 it is 1.5
    // drawing units.
    pen.setWidthF(3.0 / zoom);
    painter->setPen(pen);
    for (int i = 1; i < polyline.size(); ++i) {
        const QLineF segment(polyline[i - 1], polyline[i]);
        painter->drawLines(&segment, 1);
    }
}

void CamSelectorMode::render(QPainter* painter)
{
    // A repaint can come after a change of the drawing without any cursor move, and the nodes
    // drawn below are raw pointers into its graphs.
    dropStaleElements();
    // The vertical scale of the painter. Cursor handling uses the value of the last paint, and 1.0
    // before the first.
    zoom = painter->transform().m22();
    if (rectMode) {
        pen.setWidthF(3.0 / zoom);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(rectCorner, startPoint).normalized());
        for (const GcodePolygon& polygon : rectResult)
            drawPolyline(painter, polygon);
    }
    if (hovered)
        marker.render(painter);
    if (lineShown)
        startLine.render(painter);
    drawPolyline(painter, accumulatedPath);
    drawPolyline(painter, previewPath);
    for (Node* node : nodePath) {
        StrukturPoint* point = StrukturPoint::of(node);
        // The point belongs to the drawing, so its own pen is put back once it has been painted in
        // the selection colour.
        const QPen kept = point->pen;
        point->pen.setColor(SelectionColor);
        point->pen.setBrush(QBrush(SelectionColor, Qt::SolidPattern));
        point->render(painter);
        point->pen = kept;
    }
}
