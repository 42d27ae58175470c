/*
 * Keeps the drawing's graphs in a map keyed by number, and keeps that map, the render scene and
 * the numbering counters in step. Graphs are filed through addGraph, which takes ownership, and
 * single ones go through removeGraph. Loading has two routes: loadFromXML files graphs straight
 * from a DOM, while readElement builds a Loaded that adopt files later. Both routes expect reset
 * to have run before graphs are filed, and both finish in continueCounters, which needs the graphs
 * in place. Long loops call GuiBreath::tick between graphs.
 */
#include "sketchvane/editor/CADMode.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/GuiBreath.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/Grid.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturNode.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTimer>
#include <algorithm>
#include <set>
#include <vector>

namespace {

// The counter to continue with after loading: the saved one, but past every number loaded.
uint32_t continuedCounter(uint32_t saved, uint64_t highestLoaded, bool anyLoaded)
{
    // Without this case a highest number of 0 that merely means "nothing found" would push a saved
    // 0 up to 1.
    if (!anyLoaded)
        return saved;
    // Saved 5 with 9 loaded gives 10; saved 20 with 9 loaded stays 20. The sum is taken in 64
    // bits, so a loaded 4294967295 is capped at that value instead of wrapping to 0.
    return uint32_t(std::min<uint64_t>(std::max<uint64_t>(saved, highestLoaded + 1), UINT32_MAX));
}

} // namespace

CADMode::CADMode(QObject* parent)
    : QObject(parent), grid(std::make_shared<Grid>()), selector(std::make_shared<Selector>())
{
    mainPie.addItem(UiPieItem::withoutIcon(QStringLiteral("CAM"), Qt::Key_T, UserEventId::GoToCam,
                                           QStringLiteral("#7158e2"), QStringLiteral("#7d5fff")));
    mainPie.addItem(UiPieItem::withoutIcon(QStringLiteral("utilities\n Update 0.22"), Qt::Key_R, UserEventId::None,
                                           QStringLiteral("#17c0eb"), QStringLiteral("#18dcff")));
    mainPie.addItem(UiPieItem::withoutIcon(QStringLiteral("zeichnen"), Qt::Key_W, UserEventId::Drawing,
                                           QStringLiteral("#3ae374"), QStringLiteral("#32ff7e")));
    const QString drawing = QStringLiteral("#3ae374");
    const QString selectedDrawing = QStringLiteral("#32ff7e");
    drawPie.addItem(UiPieItem::withoutIcon(QStringLiteral("Löschen"), Qt::Key_T, UserEventId::DeleteTool,
                                           QStringLiteral("#ff3838"), QStringLiteral("#ff4d4d")));
    drawPie.addItem(UiPieItem::withoutIcon(QStringLiteral("Text"), Qt::Key_T, UserEventId::TextTool, drawing,
                                           selectedDrawing));
    drawPie.addItem(UiPieItem::withoutIcon(QStringLiteral("Kreis"), Qt::Key_R, UserEventId::CircleTool, drawing,
                                           selectedDrawing));
    drawPie.addItem(UiPieItem::withoutIcon(QStringLiteral("Pfad"), Qt::Key_E, UserEventId::PathTool, drawing,
                                           selectedDrawing));
    selector->setGrid(grid);
    // Passes the address of the member map; reset therefore swaps the contents out and leaves the
    // map object itself in place.
    selector->setGraphs(&graphs);
    // The casts give the three different tool types one common pointer type, which the braced list
    // needs.
    for (CADToolMode* tool : {static_cast<CADToolMode*>(&pathMode), static_cast<CADToolMode*>(&circleMode),
                              static_cast<CADToolMode*>(&textMode)}) {
        tool->setSelector(selector);
        tool->setCadMode(this);
    }
    deleteMode.setCadMode(this);
    deleteMode.setSelector(selector);
    // A new or loaded drawing ends every gesture under way before the old graphs go.
    connect(this, &CADMode::resetSignal, &pathMode, &CADPathMode::drawingReset);
    connect(this, &CADMode::resetSignal, &circleMode, &CADCircleMode::drawingReset);
    connect(this, &CADMode::resetSignal, &deleteMode, &CADDeleteMode::drawingReset);
}

CADMode::~CADMode() = default;

RenderScene* CADMode::scene()
{
    // Looked up afresh on each call, because the view may register after this object is built. On
    // null, addGraph, removeGraph and reset skip just the scene part of their work.
    RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine();
    return view ? view->getScene() : nullptr;
}

void CADMode::registerInScene()
{
    RenderScene* shown = scene();
    if (shown)
        for (RenderObject* drawable : {static_cast<RenderObject*>(&mainPie), static_cast<RenderObject*>(&drawPie),
                                       static_cast<RenderObject*>(grid.get()), static_cast<RenderObject*>(&pathMode),
                                       static_cast<RenderObject*>(&circleMode), static_cast<RenderObject*>(&textMode),
                                       static_cast<RenderObject*>(&deleteMode)})
            shown->addObject(drawable);
    // Runs with or without a view; without one, no object was added above and the import dialog
    // gets a null scene.
    ModuleRegistry::instance()->setCadMode(this);
    importDialog.setScene(shown);
}

void CADMode::addGraph(StrukturGraph* graph)
{
    if (!graph) {
        qCDebug(lcSketchvaneEditor) << "CADMode::addGraph" << __LINE__ << "is nullptr";
        return;
    }
    qCDebug(lcSketchvaneEditor) << "CADMode::addGraph" << __LINE__;
    RenderScene* shown = scene();
    // A number not yet in the map gets an empty slot here, so filed is null for a new graph and
    // the slot is filled in place below.
    std::unique_ptr<StrukturGraph>& filed = graphs[graph->nr];
    // Filing the same graph again must not reach reset(graph): a unique_ptr reset to the pointer
    // it already holds would destroy the graph and keep a dangling pointer.
    if (filed.get() != graph) {
        // The graph it replaces must leave the scene before it is destroyed.
        if (filed && shown)
            shown->removeObject(filed.get());
        filed.reset(graph);
        Graph::noteDrawingChanged();
    }
    if (shown)
        shown->addObject(graph);
    prepareSelectorSoon();
}

void CADMode::prepareSelectorSoon()
{
    // Calls made before the timer fires share one preparation, so filing many graphs in a row does
    // not queue one for each.
    if (selectorPrepareDue)
        return;
    selectorPrepareDue = true;
    // With this as the timer's context, the call is dropped if the container is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before prepare, so that a graph filed from then on schedules a new preparation.
        selectorPrepareDue = false;
        selector->prepare();
    });
}

void CADMode::removeGraph(StrukturGraph* graph)
{
    if (!graph) {
        qCDebug(lcSketchvaneEditor) << "CADMode::removeGraph" << __LINE__ << "is nullptr";
        return;
    }
    qCDebug(lcSketchvaneEditor) << "CADMode::removeGraph" << __LINE__;
    if (RenderScene* shown = scene())
        shown->removeObject(graph);
    // Destroys the graph filed under this number, normally the argument itself, so the scene had
    // to let go of it first and the caller's pointer must not be used afterwards.
    graphs.erase(graph->nr);
    Graph::noteDrawingChanged();
}

void CADMode::removeEmptyGraphs()
{
    // The numbers are collected first because removeGraph erases from the map, which would
    // invalidate the iterator of a loop still walking it.
    std::vector<uint32_t> empty;
    for (const auto& entry : graphs)
        if (entry.second->getNodes().empty())
            empty.push_back(entry.first);
    for (uint32_t nr : empty)
        removeGraph(graphs.at(nr).get());
}

void CADMode::mergeGraphs(const std::shared_ptr<StrukturConnection>& connection)
{
    if (!connection || !connection->node1 || !connection->node2 || !connection->node1->graph
        || !connection->node2->graph) {
        qCDebug(lcSketchvaneEditor) << "CADMode::mergeGraphs" << __FILE__ << __LINE__ << "ends not in graphs";
        return;
    }
    Graph* first = connection->node1->graph;
    // Both numbers are read before the merge, while each end still names its own graph. As a set
    // it holds a single number when both ends lie in the same graph, and then nothing is left to
    // remove below.
    std::set<uint32_t> involved{first->nr, connection->node2->graph->nr};
    qCDebug(lcSketchvaneEditor) << "CADMode::mergeGraphs" << __FILE__ << __LINE__;
    Graph* merged = first->mergeByConnection(connection);
    qCDebug(lcSketchvaneEditor) << "CADMode::mergeGraphs" << __FILE__ << __LINE__;
    // With graphs 3 and 7 merged into 3, the set shrinks to 7 and that graph is removed. A null
    // result leaves both graphs filed.
    if (merged) {
        involved.erase(merged->nr);
        for (uint32_t nr : involved) {
            const auto emptied = graphs.find(nr);
            if (emptied != graphs.end())
                removeGraph(emptied->second.get());
        }
    }
    qCDebug(lcSketchvaneEditor) << "CADMode::mergeGraphs" << __FILE__ << __LINE__;
}

void CADMode::reset()
{
    // Sent while the graphs still exist: the slots connected in the constructor run directly on
    // the same thread, so they have finished when this returns.
    Q_EMIT resetSignal();
    StrukturNode::setNrOffset(0);
    StrukturNode::setMaxNodeNr(0);
    StrukturConnection::setNrOffset(0);
    StrukturConnection::setMaxConnectionNr(0);
    StrukturGraph::setNrOffset(0);
    StrukturGraph::setMaxGraphNr(0);
    if (RenderScene* shown = scene()) {
        for (const auto& entry : graphs) {
            shown->removeObject(entry.second.get());
            // A large drawing leaves the scene while the window goes on.
            GuiBreath::tick();
        }
    }
    // The drawing is empty at once; its graphs are destroyed one by one while the window goes on.
    StrukturGraphMap gone;
    // After the swap, anything that runs during the ticks below finds an empty map rather than one
    // half destroyed.
    gone.swap(graphs);
    Graph::noteDrawingChanged();
    // Each erase destroys one graph and returns the next iterator, which spreads the cost of a
    // large drawing over many ticks.
    for (auto graph = gone.begin(); graph != gone.end(); graph = gone.erase(graph))
        GuiBreath::tick();
    importDialog.clear();
}

void CADMode::calculateSimple()
{
    qCDebug(lcSketchvaneEditor) << "CADMode::calculateSimple";
    for (const auto& entry : graphs)
        entry.second->calculateSimple();
}

void CADMode::writeElement(ElementOut& parent)
{
    ElementOut cad(parent, "CAD");
    // Saved as they stand, even when above every number present, so that continuedCounter can stay
    // at or above them after loading.
    cad.attribute("max_node_nr", StrukturNode::getMaxNodeNr());
    cad.attribute("max_connection_nr", StrukturConnection::getMaxConnectionNr());
    cad.attribute("max_graph_nr", StrukturGraph::getMaxGraphNr());
    for (const auto& entry : graphs)
        cad.append(*entry.second);
    cad.append(importDialog);
}

bool CADMode::loadFromXML(QDomNode& node)
{
    const QDomElement cad = node.firstChildElement(QStringLiteral("CAD"));
    if (cad.isNull())
        return false;
    for (QDomElement child = cad.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("StrukturGraph")) {
            auto graph = std::make_unique<StrukturGraph>(ElementIn(child).unsignedNumber("nr"));
            graph->loadFromXML(child);
            // Ownership passes to addGraph; a later element with the same number replaces the
            // earlier graph there.
            addGraph(graph.release());
        } else if (child.tagName() == QLatin1String("Importer")) {
            importDialog.loadFromXML(child);
        }
    }
    // Has to follow the loop, since it looks for the highest numbers among the graphs now filed.
    continueCounters(savedCounters(ElementIn(cad)));
    return true;
}

CADMode::Loaded CADMode::readElement(XmlReader& reader)
{
    Loaded loaded;
    // Taken before nextChild moves the reader on from the element's own attributes.
    loaded.counters = savedCounters(ElementIn(reader));
    // Every picture read counts, also those of an "Importer" that a later one replaces.
    PictureDecoder::Budget pictures;
    while (reader.nextChild()) {
        if (reader.name() == QLatin1String("StrukturGraph")) {
            auto graph = std::make_unique<StrukturGraph>(ElementIn(reader).unsignedNumber("nr"));
            graph->readXml(reader);
            // Copied out after readXml and before the move, which leaves graph null.
            const uint32_t number = graph->nr;
            loaded.graphs[number] = std::move(graph);
        } else if (reader.name() == QLatin1String("Importer")) {
            loaded.images = DialogImport::readElement(reader, pictures);
        } else {
            // Passes over an unknown element whole, so that the next nextChild finds its sibling.
            reader.skip();
        }
    }
    return loaded;
}

void CADMode::adopt(Loaded& loaded)
{
    for (auto& entry : loaded.graphs) {
        // The entry in loaded is null from here on, and the clear below drops these empty entries.
        StrukturGraph* graph = entry.second.release();
        addGraph(graph);
        // The view takes the box of every graph at its next frame: taken here, between turns.
        graph->extent();
        // Between two graphs filed the window may go on.
        GuiBreath::tick();
    }
    loaded.graphs.clear();
    if (loaded.images)
        importDialog.loadImages(*loaded.images);
    continueCounters(loaded.counters);
}

CADMode::SavedCounters CADMode::savedCounters(const ElementIn& cad)
{
    // The order must match the fields of SavedCounters, as they are filled by position.
    return {cad.unsignedNumber("max_node_nr"), cad.unsignedNumber("max_connection_nr"), cad.unsignedNumber("max_graph_nr")};
}

void CADMode::continueCounters(const SavedCounters& saved)
{
    uint64_t highestNode = 0;
    uint64_t highestConnection = 0;
    // The flags tell "no node loaded" from "highest node is 0": with a saved 0, the first
    // continues at 0 and the second at 1.
    bool anyNode = false;
    bool anyConnection = false;
    for (const auto& entry : graphs) {
        const StrukturGraph& graph = *entry.second;
        if (!graph.getNodes().empty()) {
            // The map is ordered, so its last key is the highest. Graphs ending at nodes 4 and 11
            // with a saved 8 make the counter 12.
            highestNode = std::max<uint64_t>(highestNode, graph.getNodes().rbegin()->first);
            anyNode = true;
        }
        if (!graph.getConnections().empty()) {
            highestConnection = std::max<uint64_t>(highestConnection, graph.getConnections().rbegin()->first);
            anyConnection = true;
        }
    }
    StrukturNode::setNrOffset(0);
    StrukturNode::setMaxNodeNr(continuedCounter(saved.node, highestNode, anyNode));
    StrukturConnection::setNrOffset(0);
    StrukturConnection::setMaxConnectionNr(
        continuedCounter(saved.connection, highestConnection, anyConnection));
    StrukturGraph::setNrOffset(0);
    StrukturGraph::setMaxGraphNr(continuedCounter(saved.graph,
                                                  graphs.empty() ? 0 : graphs.rbegin()->first, !graphs.empty()));
}

void CADMode::showImport()
{
    importDialog.show();
}

void CADMode::showDXFImport()
{
    importDialog.showDxfDialog();
}
