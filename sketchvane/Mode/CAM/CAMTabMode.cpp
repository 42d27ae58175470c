/*
 * Turns a picked stretch of a cut's tab graph into a holding tab by splitting lines and setting
 * heights on points and lines. getNodePath is the entry: it copies the dialog's height into
 * tabHeight, which the split and mark methods read, then splits at the picked spots and marks what
 * lies between. Because tabHeight is shared state, splitLine, splitLineBetween and markLine use
 * the height of the last pair of picks when called on their own.
 */
#include "sketchvane/Mode/CAM/CAMTabMode.h"

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QLineF>

namespace {

// Screen pixels: the dot of a point that splits a tab line.
const double TabPointRadius = 3.0;

StrukturTabLine* tabLineOf(Struktur* element)
{
    // The kind has to be checked first, as it is what makes the static_cast valid; the
    // dynamic_cast then sorts out connections that are not tab lines.
    if (!element || element->kind != Struktur::KindConnection)
        return nullptr;
    return dynamic_cast<StrukturTabLine*>(static_cast<StrukturConnection*>(element));
}

StrukturTabPoint* tabPointOf(Struktur* element)
{
    if (!element || element->kind != Struktur::KindNode)
        return nullptr;
    return dynamic_cast<StrukturTabPoint*>(static_cast<StrukturNode*>(element));
}

StrukturTabPoint* tabPointOf(Node* node)
{
    // A StrukturNode is both a Struktur and a Node, so the cast is needed to choose the other
    // overload.
    return node ? tabPointOf(static_cast<Struktur*>(StrukturNode::of(node))) : nullptr;
}

std::shared_ptr<StrukturTabPoint> newTabPoint(QPointF at, QColor color)
{
    return std::make_shared<StrukturTabPoint>(at.x(), at.y(), TabPointRadius, color);
}

std::shared_ptr<StrukturTabLine> newTabLine(Node* from, Node* to, QColor color)
{
    return std::make_shared<StrukturTabLine>(StrukturPoint::of(from), StrukturPoint::of(to), color);
}

} // namespace

CAMTabMode::CAMTabMode() = default;

void CAMTabMode::active()
{
    showHint(tr("<p><strong>Tab</strong></p>"));
    dialog.show();
    // The tool picks on and edits tab graphs, which its path selector opens for the cuts under
    // the cursor; the cuts keep their tab paths as plain values otherwise.
    if (camMode)
        camMode->showOnlyType(BasicGcode::Cut);
    visible = true;
    qCDebug(lcSketchvaneCam) << "CAMTabMode::active";
}

void CAMTabMode::deactivate()
{
    disappear();
    if (camMode) {
        camMode->closeTabGraphs();
        camMode->showAllLayers();
        camMode->showAllTypes();
    }
    qCDebug(lcSketchvaneCam) << "CAMTabMode::deactivate";
}

// Take points A, B, C and D in a row, a start pick on line A-B, an end pick on line C-D and the
// path B, C. The splits add p between A and B and q between C and D, and give the height to p, q
// and the lines p-B and C-q. The loop over the path then gives it to B, C and the line B-C, so the
// tab runs from p to q while A-p and q-D keep their own height.
void CAMTabMode::getNodePath(Struktur* start, QPointF startPoint, Struktur* end, QPointF endPoint,
                             std::vector<Node*> path)
{
    tabHeight = dialog.getTabHeight();
    qCDebug(lcSketchvaneCam) << "CAMTabMode::getNodePath" << (start != nullptr) << (end != nullptr) << path.size();
    if (!start || !end) {
        qCDebug(lcSketchvaneCam) << "CAMTabMode::getNodePath" << "nullptr";
        return;
    }
    StrukturTabLine* startLine = tabLineOf(start);
    StrukturTabLine* endLine = tabLineOf(end);
    // The graph of both ends, taken before a split may free the start line.
    Graph* marked = startLine ? startLine->graph : nullptr;
    if (StrukturTabPoint* point = tabPointOf(start))
        marked = point->graph;
    // Two picks on one line need a single split into three: a first splitLine would remove the
    // line that the second one still has to split.
    if (startLine && endLine && startLine->nr == endLine->nr) {
        splitLineBetween(start, startPoint, endPoint);
    } else {
        const std::pair<Struktur*, QPointF> ends[] = {{start, startPoint}, {end, endPoint}};
        // Here the ends are different elements, so replacing the start line leaves the end element
        // in place. A picked tab point needs no split and just takes the height.
        for (const auto& [element, at] : ends) {
            if (tabLineOf(element))
                splitLine(element, at, path);
            else if (StrukturTabPoint* point = tabPointOf(element))
                point->tabHeight = tabHeight;
        }
    }
    qCDebug(lcSketchvaneCam) << "CAMTabMode::getNodePath" << "mark path";
    Node* previous = nullptr;
    for (Node* node : path) {
        if (StrukturTabPoint* point = tabPointOf(node))
            point->tabHeight = tabHeight;
        // On the first pass previous is null, and markLine then does nothing.
        markLine(node, previous);
        previous = node;
    }
    // The tab heights are values of the elements, which the graph's revision does not count by
    // itself; the drawing kept of the graph follows that revision.
    if (marked)
        marked->noteElementsChanged();
    qCDebug(lcSketchvaneCam) << "CAMTabMode::getNodePath" << "end";
    ModuleRegistry::instance()->updateView();
}

void CAMTabMode::splitLine(Struktur* element, QPointF at, const std::vector<Node*>& path)
{
    StrukturTabLine* line = tabLineOf(element);
    if (!line || !line->graph || !line->node1 || !line->node2)
        return;
    qCDebug(lcSketchvaneCam) << "CAMTabMode::splitLine" << line->nr;
    Graph* graph = line->graph;
    // Graph and colour are copied now, because the line may be gone after removeConnection.
    const QColor color = line->pen.color();
    std::shared_ptr<StrukturTabPoint> point = newTabPoint(at, color);
    graph->addNode(point);
    graph->addConnection(newTabLine(line->node1, point.get(), color));
    graph->addConnection(newTabLine(point.get(), line->node2, color));
    // Has to come before the marking. Until the old line is gone its end nodes carry one
    // connection too many, for example three instead of two, and markLine would refuse them.
    graph->removeConnection(line->nr);
    point->tabHeight = tabHeight;
    // Whether this is the start or the end of the path is not known here, so both of its ends are
    // tried; markLine changes nothing for a node that shares no line with the new point.
    if (!path.empty()) {
        markLine(point.get(), path.front());
        markLine(point.get(), path.back());
    }
}

void CAMTabMode::splitLineBetween(Struktur* element, QPointF start, QPointF end)
{
    StrukturTabLine* line = tabLineOf(element);
    if (!line || !line->graph || !line->node1 || !line->node2)
        return;
    qCDebug(lcSketchvaneCam) << "CAMTabMode::splitLineBetween" << line->nr;
    Graph* graph = line->graph;
    Node* first = line->node1;
    Node* second = line->node2;
    const QPointF firstPosition = StrukturPoint::of(first)->position();
    const QColor color = StrukturPoint::of(first)->pen.color();
    std::shared_ptr<StrukturTabPoint> startTab = newTabPoint(start, color);
    std::shared_ptr<StrukturTabPoint> endTab = newTabPoint(end, color);
    // The picks may come in either order along the line. With the first node at 0, start at 8 and
    // end at 3, 8 < 3 is false, so the lines run first to endTab, endTab to startTab, and startTab
    // to second.
    const bool startNearer = QLineF(firstPosition, start).length() < QLineF(firstPosition, end).length();
    // Made in path order, so that the lines' numbers follow it too.
    std::shared_ptr<StrukturTabLine> before = newTabLine(first, startNearer ? startTab.get() : endTab.get(), color);
    std::shared_ptr<StrukturTabLine> middle = newTabLine(startTab.get(), endTab.get(), color);
    std::shared_ptr<StrukturTabLine> after = newTabLine(startNearer ? endTab.get() : startTab.get(), second, color);
    middle->tabHeight = tabHeight;
    graph->addNode(startTab);
    graph->addNode(endTab);
    graph->addConnection(before);
    graph->addConnection(middle);
    graph->addConnection(after);
    graph->removeConnection(line->nr);
}

void CAMTabMode::markLine(Node* node, Node* other)
{
    if (!node || !other)
        return;
    if (!tabPointOf(node) || !tabPointOf(other)) {
        qCDebug(lcSketchvaneCam) << "CAMTabMode::markLine" << "wrong type";
        return;
    }
    // Exactly two connections means a point inside a plain run of lines. A line touching an open
    // end or a branch is left unmarked.
    if (node->connections.size() != 2 || other->connections.size() != 2) {
        qCDebug(lcSketchvaneCam) << "CAMTabMode::markLine" << "wrong con size";
        return;
    }
    // The connection maps are keyed by line number, so a key found in both belongs to the line
    // joining the two nodes. Neighbours share one; for nodes further apart the loop ends without a
    // change.
    for (const auto& entry : node->connections) {
        if (other->connections.count(entry.first)) {
            if (auto* line = dynamic_cast<StrukturTabLine*>(entry.second))
                line->tabHeight = tabHeight;
            return;
        }
    }
}
