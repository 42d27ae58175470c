/*
 * Works on a drawing's nodes and connections as a whole: classifies their shape, searches paths,
 * splits off unconnected pieces, paints with culling, saves and loads. Elements may still be
 * waiting to be made; classifying, splitting and writing have them made first, while painting and
 * measuring use the waiting hooks instead. The revision ties the caches to the content: the extent
 * and the kept XML are rebuilt once it has moved. Both loaders add the nodes before the
 * connections, which find their ends by number in the graph.
 */
#include "sketchvane/model/StrukturGraph.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/base/XmlTextWriter.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/StrukturCircle.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

DrawingNumbering StrukturGraph::numbering;
uint32_t StrukturGraph::searchMark = 0;

namespace {

// The number an element of a "StrukturGraph" saves for itself.
uint32_t savedNumber(const QDomElement& element)
{
    return ElementIn(element).unsignedNumber("nr");
}

// The node of a drawing element that is a node, else nothing.
Node* asNode(Struktur* element)
{
    return element->kind == Struktur::KindNode ? static_cast<StrukturNode*>(element) : nullptr;
}

// The connection of a drawing element that is a connection, else nothing.
Connection* asConnection(Struktur* element)
{
    // The cast goes through StrukturConnection, the class where Struktur and Connection meet as
    // bases. static_cast checks nothing, so kind has to be right.
    return element->kind == Struktur::KindConnection ? static_cast<StrukturConnection*>(element)
                                                     : nullptr;
}

// Screen pixels that a stroke or dot may cover beyond its geometry, besides a dot's radius: half
// of the three-pixel stroke, its round cap and the antialiased edge, with room to spare.
const double DrawnMarginPixels = 4.0;

} // namespace

// Each graph made this way uses up a number, including those made while splitting.
StrukturGraph::StrukturGraph() : Graph(numbering.next())
{
}

StrukturGraph::StrukturGraph(uint32_t nr) : Graph(numbering.loaded(nr))
{
}

StrukturGraph::~StrukturGraph() = default;

uint32_t StrukturGraph::newNr()
{
    return numbering.next();
}

uint32_t StrukturGraph::getMaxGraphNr()
{
    return numbering.counter();
}

void StrukturGraph::setMaxGraphNr(uint32_t value)
{
    numbering.setCounter(value);
}

void StrukturGraph::setNrOffset(uint32_t value)
{
    numbering.setOffset(value);
}

// Resets counters and offsets of graphs, nodes and connections together, so that a test gets the
// same numbers whatever ran before it.
void StrukturGraph::resetDrawingCountersForTest()
{
    setMaxGraphNr(0);
    setNrOffset(0);
    StrukturNode::setMaxNodeNr(0);
    StrukturNode::setNrOffset(0);
    StrukturConnection::setMaxConnectionNr(0);
    StrukturConnection::setNrOffset(0);
}

void StrukturGraph::calculateSimple()
{
    makeWaitingElements();
    // Both flags start true and a node can only disprove them. A chain of three nodes has 1, 2 and
    // 1 connections, so it is simple but not closed; a ring has 2 everywhere and is both. A node
    // with three connections makes both false. A graph without nodes counts as both, and whether
    // the pieces hang together is not looked at.
    simple_ = true;
    closed_ = true;
    for (const auto& entry : nodes) {
        const size_t count = entry.second->connections.size();
        if (count != 2)
            closed_ = false;
        if (count > 2)
            simple_ = false;
    }
}

std::vector<Node*> StrukturGraph::getEndNodes() const
{
    makeWaitingElements();
    std::vector<Node*> ends;
    // Reads the flags as the last calculateSimple left them, so that call has to come first after
    // a change.
    if (!simple_ || closed_)
        return ends;
    for (const auto& entry : nodes)
        if (entry.second->connections.size() == 1)
            ends.push_back(entry.second.get());
    return ends;
}

// Breadth-first search that starts from all nodes of the start side at once and stops at the first
// node of the end side it meets. The result runs from the start side to the end side with both
// nodes included. It is empty when an element is null, when both are the same element, when one
// does not belong to this graph, or when no path exists.
std::vector<Node*> StrukturGraph::findPath(Struktur* start, Struktur* end)
{
    qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath"
                               << "///////////////////////////////////////////////";
    if (!start || !end) {
        qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "nullptr";
        return {};
    }
    if (start == end) {
        qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "eine";
        return {};
    }

    // The start side: a node, or both ends of a connection (node1 first). The end side likewise.
    const auto sides = [this](Struktur* element) {
        std::vector<Node*> side;
        if (Node* node = asNode(element))
            side = {node};
        else if (Connection* connection = asConnection(element))
            side = {connection->node1, connection->node2};
        // A connection with an unset end or a node of another graph empties the whole side, and
        // the search then gives up before it starts. An element that is neither node nor
        // connection has an empty side already.
        const bool ours = std::all_of(side.begin(), side.end(),
                                      [this](const Node* node) { return node && node->graph == this; });
        return ours ? side : std::vector<Node*>();
    };
    const std::vector<Node*> seeds = sides(start);
    const std::vector<Node*> ends = sides(end);
    if (seeds.empty() || ends.empty()) {
        qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "start or end not in graph" << nr;
        return {};
    }
    const auto isEnd = [&ends](const Node* node) {
        return std::find(ends.begin(), ends.end(), node) != ends.end();
    };

    // A node is reached when it carries this search's mark; its depth is valid from then on.
    // Marking in the nodes themselves keeps the search free of lookups on the side, which would
    // cost more than the walk over a large drawing.
    const uint32_t mark = ++searchMark;
    // Leaves a node that was already reached untouched and returns false, so the first depth it
    // got stands. Clearing searchStepped here prepares the node for backtrack.
    const auto reach = [mark](Node* node, uint32_t depth) {
        if (node->searchMark == mark)
            return false;
        node->searchMark = mark;
        node->searchDepth = depth;
        node->searchStepped = false;
        return true;
    };
    std::vector<Node*> queue; // first in, first out from `head`
    for (Node* seed : seeds)
        if (reach(seed, 0))
            queue.push_back(seed);
    qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "start" << seeds.front()->nr
                               << seeds.back()->nr << "end" << ends.front()->nr << ends.back()->nr;

    // Walks by index because the pushes below may reallocate the vector. Nodes stay in it after
    // their turn; head alone moves on.
    for (size_t head = 0; head < queue.size(); ++head) {
        Node* node = queue[head];
        qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "loop";
        qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "this node:" << node->nr;
        const uint32_t next = node->searchDepth + 1;
        // Only a node of the start side can match here, since any other end node is returned as
        // soon as a neighbour meets it and never enters the queue. The two sides then share this
        // node, and it is the whole path.
        if (isEnd(node)) {
            qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "start and end neighbor";
            return {node};
        }
        for (const auto& entry : node->connections) {
            Node* other = entry.second->otherEnd(node);
            qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "connection" << entry.first
                                       << "this node" << node->nr << "con nodes"
                                       << entry.second->node1 << entry.second->node2;
            if (!other || other == node)
                continue; // a connection from a node to itself leads nowhere
            qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "othernode" << other->nr;
            if (isEnd(other)) {
                reach(other, next);
                return backtrack(other);
            }
            if (reach(other, next)) {
                qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "insert";
                queue.push_back(other);
            } else {
                qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "already visited";
            }
        }
    }
    qCDebug(lcSketchvaneModel) << "StrukturGraph::findPath" << "not found";
    return {};
}

// Follows falling depths from the found node back to a start node of depth 0, then reverses the
// list so that it begins at the start. It relies on the marks and depths of the search that has
// just run, so no other search may come in between.
std::vector<Node*> StrukturGraph::backtrack(Node* found) const
{
    qCDebug(lcSketchvaneModel) << "StrukturGraph::backtrack";
    const uint32_t mark = found->searchMark;
    std::vector<Node*> path;
    // A node at depth 3 has a path of four nodes, counting both ends.
    path.reserve(found->searchDepth + 1);
    // Holds at most one node at a time, since the scan below stops after its first step. Depth
    // falls with each step, so the walk cannot circle.
    std::vector<Node*> stack{found};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        if (node->searchDepth == 0) {
            qCDebug(lcSketchvaneModel) << "StrukturGraph::backtrack" << "found start";
            path.push_back(node);
            std::reverse(path.begin(), path.end());
            return path;
        }
        // Each node enters the path once, stepping on to its first neighbour that lies a level
        // nearer the start; its flag answers "already in the path".
        for (auto entry = node->connections.begin();
             entry != node->connections.end() && !node->searchStepped; ++entry) {
            Node* other = entry->second->otherEnd(node);
            // Without the test of the mark, a depth left over from an earlier search could lead
            // the walk off this path.
            if (!other || other == node || other->searchMark != mark
                || other->searchDepth >= node->searchDepth)
                continue;
            qCDebug(lcSketchvaneModel) << "StrukturGraph::backtrack" << "add" << other->nr
                                       << other->searchDepth;
            node->searchStepped = true;
            path.push_back(node);
            stack.push_back(other);
        }
    }
    return {};
}

// Keeps one connected piece in this graph and returns each of the others as a graph of its own; a
// connected or empty graph returns none. It works in three stages: the nodes are grouped into
// pieces, the splitting is played through on piece indexes alone, and then each element moves
// once, straight to its final graph.
std::vector<std::unique_ptr<StrukturGraph>> StrukturGraph::splitIntoConnectedGraphs()
{
    beforeChange();
    makeWaitingElements();
    // The connected pieces in the order of their lowest node numbers: `grouped` lists the nodes
    // piece by piece, piece i from starts[i] to starts[i + 1].
    std::vector<Node*> grouped;
    grouped.reserve(nodes.size());
    std::vector<size_t> starts;
    for (const auto& entry : nodes)
        entry.second->visited = false;
    for (const auto& entry : nodes) {
        Node* seed = entry.second.get();
        if (seed->visited)
            continue;
        starts.push_back(grouped.size());
        seed->visited = true;
        grouped.push_back(seed);
        // The tail of grouped doubles as the queue of the flood fill: the loop runs on over the
        // nodes it appends until the piece has no unvisited neighbour left.
        for (size_t i = starts.back(); i < grouped.size(); ++i)
            for (const auto& ending : grouped[i]->connections) {
                Node* far = ending.second->otherEnd(grouped[i]);
                if (far && far->graph == this && !far->visited) {
                    far->visited = true;
                    grouped.push_back(far);
                }
            }
    }
    const size_t pieceCount = starts.size();
    // A closing entry lets the last piece be measured like the rest. Pieces of 2, 1 and 5 nodes
    // give starts of 0, 2, 3 and 8.
    starts.push_back(grouped.size());

    // Each split keeps or moves whole pieces, and what a graph holds is always a run of pieces
    // [first, end) in that order: the piece of its lowest node is `first`. Splitting is replayed
    // on these runs, graphs made and handed over in the order the one-split-at-a-time loop does.
    const size_t Kept = SIZE_MAX; // the graph itself, not a made one
    struct Work
    {
        size_t graph; // index into `made`, or Kept
        size_t first;
        size_t end;
    };
    std::vector<size_t> owner(pieceCount, Kept);
    std::vector<std::unique_ptr<StrukturGraph>> made;
    std::vector<size_t> handedOver;
    std::vector<Work> stack{{Kept, 0, pieceCount}};
    while (!stack.empty()) {
        const Work work = stack.back();
        stack.pop_back();
        if (work.first == work.end)
            continue;
        // A run of one piece is settled. Its place in handedOver, not its piece index, decides
        // where its graph stands in the result.
        if (work.end - work.first == 1) {
            qCDebug(lcSketchvaneModel) << "StrukturGraph::splitUnconnectedGraphsAndAddToCAD"
                                       << "add full connected graph";
            owner[work.first] = work.graph;
            if (work.graph == Kept)
                qCDebug(lcSketchvaneModel) << "StrukturGraph::splitUnconnectedGraphsAndAddToCAD"
                                           << "not graph == this";
            else
                handedOver.push_back(work.graph);
            continue;
        }
        qCDebug(lcSketchvaneModel) << "StrukturGraph::splitUnconnectedGraphsAndAddToCAD" << "split graph";
        // Take pieces of 2, 1 and 5 nodes. The first holds 2 of 8, less than half, so graph 0 gets
        // it; of the remaining 6 the next holds 1, so graph 1 gets it, and the piece of 5 stays
        // here. Graph 1 is settled before graph 0, so the result lists the piece of 1 node first.
        const size_t split = made.size();
        made.push_back(std::make_unique<StrukturGraph>());
        const size_t lowestPiece = starts[work.first + 1] - starts[work.first];
        const size_t held = starts[work.end] - starts[work.first];
        // The smaller side moves; at a tie the side without the lowest node.
        if (lowestPiece * 2 < held) {
            stack.push_back({split, work.first, work.first + 1});
            // Pushed last and therefore taken next: what the divided graph still holds is split to
            // the end before the new graph gets its turn. Swapping the pushes would change the
            // order of the result and the numbers the graphs get.
            stack.push_back({work.graph, work.first + 1, work.end});
        } else {
            stack.push_back({split, work.first + 1, work.end});
            stack.push_back({work.graph, work.first, work.first + 1});
        }
    }

    for (size_t piece = 0; piece < pieceCount; ++piece) {
        if (owner[piece] == Kept)
            continue;
        StrukturGraph* target = made[owner[piece]].get();
        for (size_t i = starts[piece]; i < starts[piece + 1]; ++i) {
            Node* node = grouped[i];
            const auto heldNode = nodes.find(node->nr);
            // The node is handed to its new graph before its entry here is erased, so it has an
            // owner throughout. The connections below move the same way.
            target->addNode(heldNode->second);
            for (const auto& ending : node->connections) {
                const auto heldConnection = connections.find(ending.first);
                if (heldConnection == connections.end())
                    continue; // moved already from its other end
                target->addConnection(heldConnection->second);
                connections.erase(heldConnection);
            }
            nodes.erase(heldNode);
        }
    }
    changed();

    std::vector<std::unique_ptr<StrukturGraph>> pieces;
    pieces.reserve(handedOver.size());
    // Each made graph ends up in handedOver once, so no entry is moved from twice.
    for (size_t index : handedOver)
        pieces.push_back(std::move(made[index]));
    return pieces;
}

// Finds the part of the drawing that can show on the device, in drawing units: a device 800 pixels
// wide at scale 2 and without an offset shows 0 to 400. Returns false for rotation, shear,
// mirroring or unequal scales, and the caller then has to draw everything.
bool StrukturGraph::paintedArea(QPainter* painter, Extent& area)
{
    const QTransform transform = painter->transform();
    const QPaintDevice* device = painter->device();
    // Written as a negated comparison so that an undefined scale is refused as well.
    if (!device || transform.type() > QTransform::TxScale || !(transform.m11() > 0.0)
        || transform.m11() != transform.m22())
        return false;
    QRectF shown(0, 0, device->width(), device->height());
    // The clip comes in the painter's logical coordinates and is mapped to device pixels before it
    // can be cut with the device's rectangle.
    if (painter->hasClipping())
        shown &= transform.mapRect(painter->clipBoundingRect());
    const QTransform back = transform.inverted();
    area = Extent(back.map(shown.topLeft()), back.map(shown.bottomRight()));
    return area.isFinite();
}

bool StrukturGraph::drawingStamp(uint64_t& stamp) const
{
    // The revision stands for the drawn content, so a change to an element that does not move it
    // leaves the stamp the same.
    stamp = revision();
    return true;
}

bool StrukturGraph::drawnBounds(const QTransform& transform, QRectF& bounds) const
{
    refreshExtent();
    // An empty graph has known bounds, namely none, which differs from the false below for bounds
    // that cannot be given.
    if (extent_.isEmpty()) {
        bounds = QRectF();
        return true;
    }
    if (!extent_.isFinite() || transform.type() > QTransform::TxScale)
        return false;
    // Added after the mapping because it is in screen pixels: a largest dot radius of 5 gives 9
    // pixels on each side at any scale.
    const double margin = dotRadius_ + DrawnMarginPixels;
    bounds = transform.mapRect(QRectF(QPointF(extent_.left, extent_.top), QPointF(extent_.right, extent_.bottom)))
                 .adjusted(-margin, -margin, margin, margin);
    return true;
}

// Recomputes the box around all elements and the largest dot radius when the revision has moved
// since the last time. Callers must run it before they read extent_ or dotRadius_.
void StrukturGraph::refreshExtent() const
{
    if (extentRevision_ == revision())
        return;
    extent_ = Extent();
    dotRadius_ = 0.0;
    extentRevision_ = revision();
    // Measuring does not force waiting elements into being; the hook reports their box and largest
    // radius instead.
    if (elementsWaiting()) {
        waitingExtent(extent_, dotRadius_);
        return;
    }
    for (const auto& entry : nodes) {
        const StrukturPoint* point = StrukturPoint::of(entry.second.get());
        extent_.add(point->position());
        // Keeps the largest radius, so that a single margin covers each dot of the graph; a
        // negative size counts by its amount.
        dotRadius_ = std::max(dotRadius_, std::fabs(point->size()));
    }
    for (const auto& entry : connections)
        extent_.add(StrukturConnection::of(entry.second.get())->extent());
}

// A subclass whose elements can wait has to draw them in its override, since render returns right
// after this call. The same holds for waitingExtent, without which their box stays empty and
// render may cull the graph.
void StrukturGraph::renderWaiting(QPainter*)
{
}

void StrukturGraph::waitingExtent(Extent&, double&) const
{
}

void StrukturGraph::render(QPainter* painter)
{
    Extent area;
    const bool culling = paintedArea(painter, area);
    // The size of a screen pixel in drawing units: at scale 4 it is 0.25, so a margin of 4 pixels
    // widens a box by 1 unit.
    const double pixel = culling ? 1.0 / painter->transform().m22() : 0.0;
    // Whether something within `box`, drawn up to `margin` screen pixels beyond it, may show.
    const auto shows = [&](const Extent& box, double margin) {
        // A box that is not finite cannot be compared, so its element is drawn to be on the safe
        // side.
        return !culling || !box.isFinite() || box.grown(margin * pixel).touches(area);
    };
    // Tests the whole graph first, which spares the walk over its elements when it lies out of
    // view.
    if (culling) {
        refreshExtent();
        if (!shows(extent_, dotRadius_ + DrawnMarginPixels))
            return;
    }
    if (elementsWaiting()) {
        renderWaiting(painter);
        return;
    }
    // Nodes come first, so connections are painted over the dots where they overlap.
    for (const auto& entry : nodes) {
        StrukturPoint* point = StrukturPoint::of(entry.second.get());
        if (shows(Extent(point->position(), point->position()), std::fabs(point->size()) + DrawnMarginPixels))
            point->render(painter);
    }
    for (const auto& entry : connections) {
        StrukturConnection* connection = StrukturConnection::of(entry.second.get());
        if (shows(connection->extent(), DrawnMarginPixels))
            connection->render(painter);
    }
}

void StrukturGraph::writeElement(ElementOut& parent)
{
    makeWaitingElements();
    ElementOut element(parent, "StrukturGraph");
    element.attribute("nr", nr);
    {
        // The inner block ends this list before the node list is begun, so the two stand side by
        // side and not one within the other.
        ElementOut connectionList(element, "StrukturConnections");
        for (const auto& entry : connections)
            connectionList.append(*StrukturConnection::of(entry.second.get()));
    }
    ElementOut nodeList(element, "StrukturNodes");
    for (const auto& entry : nodes)
        nodeList.append(*StrukturNode::of(entry.second.get()));
}

void StrukturGraph::writeXml(XmlTextWriter& writer)
{
    // A writer that takes no finished parts gets the elements written directly, and the kept text
    // is neither used nor renewed.
    if (!writer.takesDown()) {
        SaveableObject::writeXml(writer);
        return;
    }
    // The number is compared besides the revision because it is written into the text.
    if (!takenDown_ || takenDownRevision_ != revision() || takenDownNr_ != nr) {
        // Written into a new object, never over the old one, so a part handed out earlier keeps
        // its text.
        auto taken = std::make_shared<XmlTextWriter>(QByteArray());
        SaveableObject::writeXml(*taken);
        takenDown_ = std::move(taken);
        takenDownRevision_ = revision();
        takenDownNr_ = nr;
    }
    writer.part(takenDown_);
}

bool StrukturGraph::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneModel) << "StrukturGraph::loadFromXML" << "load Graph from xml";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    const QDomElement nodeList = element.firstChildElement(QStringLiteral("StrukturNodes"));
    // Connections could not find their ends without nodes, so the graph stays empty, which still
    // counts as loaded.
    if (nodeList.isNull())
        return true;
    for (QDomElement child = nodeList.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        std::shared_ptr<StrukturPoint> point;
        if (child.tagName() == QLatin1String("StrukturPoint"))
            point = std::make_shared<StrukturPoint>(savedNumber(child));
        else if (child.tagName() == QLatin1String("StrukturTabPoint"))
            point = std::make_shared<StrukturTabPoint>(savedNumber(child));
        else
            continue;
        // A node is added even when its element reads badly.
        point->loadFromXML(child);
        addNode(point);
    }
    // Has to follow the nodes, since each connection looks its ends up while it is read. A missing
    // list gives a null element, and the loop does not run.
    const QDomElement connectionList = element.firstChildElement(QStringLiteral("StrukturConnections"));
    for (QDomElement child = connectionList.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        std::shared_ptr<StrukturConnection> connection;
        if (child.tagName() == QLatin1String("StrukturLine"))
            connection = std::make_shared<StrukturLine>(savedNumber(child));
        else if (child.tagName() == QLatin1String("StrukturCircle"))
            connection = std::make_shared<StrukturCircle>(savedNumber(child));
        else if (child.tagName() == QLatin1String("StrukturTabLine"))
            connection = std::make_shared<StrukturTabLine>(savedNumber(child));
        else
            continue;
        connection->graph = this; // reading looks the end nodes up here
        // The result is not needed here: addLoadedConnection judges by the ends themselves.
        connection->loadFromXML(child);
        addLoadedConnection(connection);
    }
    return true;
}

// Both loaders add connections through here, so one whose end node is missing is dropped the same
// way and the rest of the drawing still loads.
void StrukturGraph::addLoadedConnection(const std::shared_ptr<StrukturConnection>& connection)
{
    if (!connection->node1 || !connection->node2) {
        qCDebug(lcSketchvaneModel) << "StrukturGraph::loadFromXML" << "skipping connection" << connection->nr
                                   << "without both end nodes";
        return;
    }
    addConnection(connection);
}

// Loads the same content as loadFromXML in one forward pass, without a document in memory. Each
// branch reads its element to the end or skips it, so that nextChild finds the following sibling.
void StrukturGraph::readXml(XmlReader& reader)
{
    // The file holds the connections first, but they need their end nodes: they are read and
    // kept, with the numbers of their ends, until the nodes are in.
    struct Pending
    {
        std::shared_ptr<StrukturConnection> connection;
        uint32_t node1Nr = 0;
        uint32_t node2Nr = 0;
        // False for a tab line whose element names no end nodes.
        bool ends = true;
    };
    std::vector<Pending> pending;
    bool connectionsRead = false;
    bool nodesRead = false;
    while (reader.nextChild()) {
        // Just the first list of each kind counts, as in loadFromXML; a second one is skipped by
        // the last branch.
        if (reader.name() == QLatin1String("StrukturConnections") && !connectionsRead) {
            connectionsRead = true;
            while (reader.nextChild()) {
                const ElementIn in(reader);
                const uint32_t number = in.unsignedNumber("nr");
                Pending entry;
                if (reader.name() == QLatin1String("StrukturLine"))
                    entry.connection = std::make_shared<StrukturLine>(number);
                else if (reader.name() == QLatin1String("StrukturCircle"))
                    entry.connection = std::make_shared<StrukturCircle>(number);
                else if (reader.name() == QLatin1String("StrukturTabLine"))
                    entry.connection = std::make_shared<StrukturTabLine>(number);
                if (!entry.connection) {
                    reader.skip();
                    continue;
                }
                entry.connection->graph = this;
                if (reader.name() == QLatin1String("StrukturTabLine")) {
                    // A tab line reads its own element through to the end, so no skip follows. It
                    // passes back the numbers of its end nodes and whether its element named them.
                    entry.ends = static_cast<StrukturTabLine*>(entry.connection.get())
                                     ->readXml(reader, entry.node1Nr, entry.node2Nr);
                } else {
                    // Attributes have to be taken before skip moves the reader past the element.
                    entry.connection->readAttributes(in);
                    entry.node1Nr = in.unsignedNumber("node1_nr");
                    entry.node2Nr = in.unsignedNumber("node2_nr");
                    reader.skip();
                }
                pending.push_back(std::move(entry));
            }
        } else if (reader.name() == QLatin1String("StrukturNodes") && !nodesRead) {
            nodesRead = true;
            while (reader.nextChild()) {
                const ElementIn in(reader);
                if (reader.name() == QLatin1String("StrukturPoint")) {
                    auto point = std::make_shared<StrukturPoint>(in.unsignedNumber("nr"));
                    point->readAttributes(in);
                    reader.skip();
                    addNode(point);
                } else if (reader.name() == QLatin1String("StrukturTabPoint")) {
                    auto point = std::make_shared<StrukturTabPoint>(in.unsignedNumber("nr"));
                    point->readXml(reader);
                    addNode(point);
                } else {
                    reader.skip();
                }
            }
        } else {
            reader.skip();
        }
    }
    if (!nodesRead)
        return; // as from a document: without a node list nothing loads
    // All nodes are in by now, so the kept numbers can be resolved. An entry without end numbers
    // skips the lookup, and addLoadedConnection then drops it if its ends are unset.
    for (Pending& entry : pending) {
        if (entry.ends)
            entry.connection->attachEnds(entry.node1Nr, entry.node2Nr);
        addLoadedConnection(entry.connection);
    }
}
