/*
 * Turns the gestures of a delete tool state into removals from the drawing. Cursor moves refresh
 * the scene position and the pick under it; a click removes that pick, while a held press spans a
 * rectangle whose nodes go on release. After a removal the touched graphs are split into their
 * connected pieces. Rendering uses the same cursor, anchor and pick to show what is at stake, and
 * stores the painter's zoom, which sizes the next pick radius.
 */
#include "sketchvane/Mode/CAD/CADDeleteMode.h"

#include "sketchvane/Mode/CAD/CADEdit.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/states/CADDeleteState.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturNode.h"

#include <QPainter>
#include <set>

namespace {

const double DeletePickPixels = 8.0;
const double DeleteFramePixels = 3.0;

// The drawable side of a drawing element.
RenderObject* drawableOf(Struktur* element)
{
    // The cast goes through the concrete class so that the pointer is adjusted to its RenderObject
    // base. Any kind other than KindNode is taken to be a connection.
    if (element->kind == Struktur::KindNode)
        return static_cast<StrukturNode*>(element);
    return static_cast<StrukturConnection*>(element);
}

} // namespace

// Drawn above the drawing, in a red dash-dot pen.
CADDeleteMode::CADDeleteMode() : CADToolMode(6)
{
    const QColor red(QStringLiteral("#ff3838"));
    pen = QPen(QBrush(red), 2.0, Qt::DashDotLine, Qt::RoundCap, Qt::RoundJoin);
}

void CADDeleteMode::connectToState(QObject* state)
{
    // The cast gives null for a null state as well as for one of another class; nothing is
    // connected then.
    auto* deleting = qobject_cast<CADDeleteState*>(state);
    if (!deleting) {
        qCDebug(lcSketchvaneEditor) << "CADDeleteMode::connectToState" << "not a delete state" << state;
        return;
    }
    connect(deleting, &CADDeleteState::startDelete, this, &CADDeleteMode::startDelete);
    connect(deleting, &CADDeleteState::deleteOne, this, &CADDeleteMode::deleteOne);
    connect(deleting, &CADDeleteState::startDeleteArea, this, &CADDeleteMode::startDeleteArea);
    connect(deleting, &CADDeleteState::deleteArea, this, &CADDeleteMode::deleteArea);
    connect(deleting, &CADDeleteState::curLocation, this, &CADDeleteMode::curLocation);
    connect(deleting, &CADDeleteState::cancleCurAction, this, &CADDeleteMode::cancleCurAction);
    connect(deleting, &QState::entered, this, &CADDeleteMode::aktivate);
    // A state that finishes and is then left emits both signals, so deaktivate has to bear running
    // twice in a row.
    connect(deleting, &QState::finished, this, &CADDeleteMode::deaktivate);
    connect(deleting, &QState::exited, this, &CADDeleteMode::deaktivate);
}

void CADDeleteMode::startDelete()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::startDelete";
    // The press carries no position, so the anchor is the scene point of the last curLocation.
    anchor = cursor;
}

void CADDeleteMode::deleteOne()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deleteOne";
    CADEdit edit(cadMode);
    // The pick keeps its element alive but not in the drawing, so it is checked again here. A
    // click on empty space, or on an element already gone, only clears the pick and redraws.
    if (Struktur* element = edit.element(hoverPick)) {
        Graph* graph;
        if (element->kind == Struktur::KindConnection) {
            auto* connection = static_cast<StrukturConnection*>(element);
            // Read before the removal, because the split below still needs the graph once the
            // element has left it.
            graph = connection->graph;
            graph->removeConnection(connection);
        } else {
            auto* node = static_cast<StrukturNode*>(element);
            graph = node->graph;
            graph->removeNode(node);
            qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deleteOne" << "done delete now clean up";
        }
        // Taking B out of a chain A-B-C leaves A and C unconnected in one graph, which the split
        // separates. The downcast is unchecked and relies on drawing elements living in a
        // StrukturGraph.
        static_cast<StrukturGraph*>(graph)->splitUnconnectedGraphsAndAddToCAD(cadMode);
    }
    hoverPick = nullptr;
    ModuleRegistry::instance()->updateView();
}

void CADDeleteMode::startDeleteArea()
{
    areaMode = true;
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::startDeleteArea";
}

QRectF CADDeleteMode::currentArea() const
{
    // Width and height are negative when the cursor is left of or above the anchor: anchor (10,10)
    // and cursor (4,30) give -6 by 20. Callers normalize the rectangle before picking with it.
    return QRectF(anchor, QSizeF(cursor.x() - anchor.x(), cursor.y() - anchor.y()));
}

void CADDeleteMode::deleteArea()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deleteArea";
    // Only a rectangle still under way: a reset of the drawing ends it.
    if (!selector || !cadMode || !areaMode)
        return;
    areaRect = currentArea();
    std::set<uint32_t> touched;
    // Only nodes are picked, so a connection that merely crosses the rectangle, with both end
    // nodes outside, stays.
    for (const std::shared_ptr<DistanceObject>& picked : selector->pickInRect(areaRect.normalized(), Selector::PickNodes)) {
        auto* element = dynamic_cast<Struktur*>(picked.get());
        if (!element || element->kind != Struktur::KindNode)
            continue;
        auto* node = static_cast<StrukturNode*>(element);
        Graph* graph = node->graph;
        graph->removeNode(node);
        // Numbers are kept instead of pointers, so a graph that is dropped meanwhile can be looked
        // up without following a dead pointer. The set makes three nodes removed from one graph
        // cost a single split.
        touched.insert(graph->nr);
    }
    hoverPick = nullptr;
    for (uint32_t nr : touched) {
        // An earlier split may have dropped the graph already.
        const auto held = cadMode->getGraphs().find(nr);
        if (held == cadMode->getGraphs().end())
            continue;
        qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deleteArea" << "check graph";
        held->second->splitUnconnectedGraphsAndAddToCAD(cadMode);
        qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deleteArea" << "check graph done ";
    }
    // A graph that lost all its nodes to the rectangle is still held at this point.
    cadMode->removeEmptyGraphs();
    ModuleRegistry::instance()->updateView();
}

void CADDeleteMode::curLocation(int x, int y)
{
    cursor = ModuleRegistry::instance()->mapToScene(x, y);
    // Dividing by the zoom turns screen pixels into scene units: at zoom 2 the 8 pixels reach 4
    // units.
    if (selector)
        hoverPick = selector->pick(cursor, DeletePickPixels / zoom, Selector::PickNodes | Selector::PickConnections);
    ModuleRegistry::instance()->updateView();
}

void CADDeleteMode::cancleCurAction()
{
    // Clearing the flag also makes a later deleteArea return before it removes anything.
    areaMode = false;
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::cancleCurAction";
    ModuleRegistry::instance()->updateView();
}

void CADDeleteMode::aktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::aktivate";
    appear(QStringLiteral("<p><strong>CAD löschen</strong>  </p>"));
}

void CADDeleteMode::deaktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deaktivate";
    disappear();
}

void CADDeleteMode::drawingReset()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::drawingReset";
    // cancleCurAction leaves the pick alone, so it is dropped here, before the redraw is
    // requested.
    hoverPick = nullptr;
    cancleCurAction();
}

void CADDeleteMode::renderHighlighted(QPainter* painter, DistanceObject* element)
{
    auto* drawing = dynamic_cast<Struktur*>(element);
    if (!drawing)
        return;
    RenderObject* drawable = drawableOf(drawing);
    // A copy, taken before the colour changes. Width and dash style are not touched, so the
    // element keeps its own line look in red.
    const QPen own = drawable->pen;
    drawable->pen.setColor(pen.color());
    drawable->pen.setBrush(QBrush(pen.color()));
    drawable->render(painter);
    drawable->pen = own;
}

void CADDeleteMode::render(QPainter* painter)
{
    // The vertical scale of the view, kept for the pick radius in curLocation.
    zoom = painter->transform().m22();
    if (areaMode) {
        QPen frame = pen;
        // At zoom 0.5 the frame is 6 scene units wide, which is again 3 pixels on screen.
        frame.setWidthF(DeleteFramePixels / zoom);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        areaRect = currentArea();
        painter->drawRect(areaRect);
        if (selector) {
            const auto inside = selector->pickInRect(areaRect.normalized(), Selector::PickNodes | Selector::PickConnections);
            qCDebug(lcSketchvaneEditor) << "CADDeleteMode::render" << inside.size();
            for (const std::shared_ptr<DistanceObject>& element : inside)
                renderHighlighted(painter, element.get());
        }
        return;
    }
    CADEdit edit(cadMode);
    Struktur* hovered = edit.element(hoverPick);
    if (!hovered)
        return;
    // A hovered node is drawn with its connections because they go with it; the nodes at their far
    // ends stay in their own colour.
    renderHighlighted(painter, hoverPick.get());
    if (hovered->kind == Struktur::KindNode)
        for (const auto& entry : static_cast<StrukturNode*>(hovered)->connections)
            renderHighlighted(painter, StrukturConnection::of(entry.second));
}
