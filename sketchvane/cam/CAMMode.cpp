#include "sketchvane/cam/CAMMode.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/GuiBreath.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturNode.h"

#include <QDomElement>
#include <algorithm>
#include <array>
#include <iterator>
#include <set>

namespace {

// The view's scene, or none before the view exists.
RenderScene* camScene()
{
    RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine();
    return view ? view->getScene() : nullptr;
}

// The operation elements of a layer in the order they are filed, with a new operation of each.
const char* const OperationElements[] = {"CutGcode", "EngraveGcode", "PocketGcode"};
std::unique_ptr<BasicGcode> newOperation(size_t element)
{
    if (element == 0)
        return std::make_unique<GcodeCut>();
    if (element == 1)
        return std::make_unique<GcodeEngrave>();
    return std::make_unique<GcodePocket>();
}

} // namespace

CAMMode::CAMMode(QObject* parent) : QObject(parent), selector(std::make_shared<Selector>())
{
    selector->setGraphs(&tabGraphs);
    connect(&selectDialog, &DialogSelectLayerAndCutter::addLayer, this, &CAMMode::addLayer);
    connect(&deleteDialog, &DialogDeleteGcode::deleteExternGcode, this, &CAMMode::removeGcode);
}

CAMMode::~CAMMode()
{
    // The tab tool's selector may outlive the map it searched.
    selector->setGraphs(nullptr);
}

void CAMMode::registerMode()
{
    ModuleRegistry::instance()->setCamMode(this);
}

void CAMMode::setDialogWindow(QWidget* window)
{
    for (QDialog* dialog : {static_cast<QDialog*>(&selectDialog), static_cast<QDialog*>(&exportDialog),
                            static_cast<QDialog*>(&deleteDialog)})
        dialog->setParent(window, dialog->windowFlags());
    exportDialog.setWindowModality(Qt::WindowModal);
}

CAMLayer* CAMMode::currentLayer() const
{
    DMLayerasButton* tile = selectDialog.currentLayerButton();
    return tile ? &tile->layer : nullptr;
}

DMFraeser* CAMMode::currentCutter() const
{
    DMFraeserAsButton* tile = selectDialog.currentCutterButton();
    return tile ? &tile->cutter : nullptr;
}

void CAMMode::addLayer(CAMLayer* layer)
{
    if (!layer)
        return;
    layers.emplace(layer->getNr(), layer);
    if (RenderScene* scene = camScene())
        scene->addObject(layer);
    exportDialog.addLayer(layer);
}

bool CAMMode::initGcode(BasicGcode* gcode)
{
    CAMLayer* layer = currentLayer();
    DMFraeser* cutter = currentCutter();
    qCDebug(lcSketchvaneCam) << "CAMMode::initGcode" << selectDialog.currentLayerButton()
                             << selectDialog.currentCutterButton();
    if (!gcode || !layer || !cutter)
        return false;
    gcode->setLayer(layer);
    gcode->setCutter(cutter);
    return true;
}

bool CAMMode::addGcode(BasicGcode* gcode)
{
    if (!gcode)
        return false;
    const auto found = layers.find(gcode->getLayerNr());
    if (!gcode->getLayer() || !gcode->getCutter() || found == layers.end()) {
        qCDebug(lcSketchvaneCam) << "CAMMode::addGcode" << "no layer or no cutter for operation" << gcode->getNr();
        discard(gcode);
        return false;
    }
    CAMLayer* layer = found->second;
    // An operation filed under the same number before leaves every registry, not only the layer.
    for (BasicGcode* filed : layer->getGcodes())
        if (filed->getNr() == gcode->getNr() && filed != gcode)
            removeGcode(filed);
    gcode->pen.setColor(layer->getColor());
    exportDialog.addCutter(gcode->getCutter());
    layer->addGcode(gcode);
    deleteDialog.addGcode(gcode);
    if (gcode->getType() != BasicGcode::Cut)
        return true;
    static_cast<GcodeCut*>(gcode)->makeTabPaths();
    Graph::noteDrawingChanged();
    return true;
}

void CAMMode::fileTabGraphs(GcodeCut* cut)
{
    RenderScene* scene = camScene();
    for (StrukturGraph* graph : cut->getTabGraphs()) {
        const uint32_t nr = graph->nr;
        std::unique_ptr<StrukturGraph>& slot = tabGraphs[nr];
        if (slot && slot.get() != graph) {
            // The graph stored under the number goes; its cut must not point to it any longer.
            const auto owner = cutsByGraph.find(nr);
            if (owner != cutsByGraph.end())
                owner->second->forgetTabGraph(slot.get());
        }
        if (slot.get() != graph)
            slot.reset(graph);
        qCDebug(lcSketchvaneCam) << "CAMMode::addGcode" << nr;
        cutsByGraph[nr] = cut;
        if (scene)
            scene->addObject(graph);
    }
}

void CAMMode::dropTabGraphs(GcodeCut* cut)
{
    const std::vector<StrukturGraph*> graphs = cut->closeTabGraphs();
    RenderScene* scene = camScene();
    for (StrukturGraph* graph : graphs) {
        if (scene)
            scene->removeObject(graph);
        const auto stored = tabGraphs.find(graph->nr);
        if (stored != tabGraphs.end() && stored->second.get() == graph) {
            cutsByGraph.erase(graph->nr);
            tabGraphs.erase(stored);
        } else {
            delete graph; // filed nowhere: the cut's own
        }
    }
}

std::vector<GcodeCut*> CAMMode::cuts() const
{
    std::vector<GcodeCut*> result;
    for (const auto& entry : layers)
        for (BasicGcode* gcode : entry.second->getGcodes())
            if (gcode->getType() == BasicGcode::Cut)
                result.push_back(static_cast<GcodeCut*>(gcode));
    return result;
}

void CAMMode::openTabGraphs(const Extent& area)
{
    bool opened = false;
    for (GcodeCut* cut : cuts()) {
        if (cut->builtTabGraphs().empty() && cut->tabPathsMayTouch(area)) {
            fileTabGraphs(cut);
            opened = true;
        }
    }
    if (opened)
        Graph::noteDrawingChanged();
}

void CAMMode::closeTabGraphs()
{
    for (GcodeCut* cut : cuts())
        dropTabGraphs(cut);
    Graph::noteDrawingChanged();
}

void CAMMode::discard(BasicGcode* gcode)
{
    // The tab graphs of an operation filed nowhere belong to no map: the caller of
    // getTabGraphs owns them.
    if (gcode->getType() == BasicGcode::Cut)
        for (StrukturGraph* graph : static_cast<GcodeCut*>(gcode)->closeTabGraphs())
            delete graph;
    delete gcode;
}

void CAMMode::removeGcode(BasicGcode* gcode)
{
    if (!gcode)
        return;
    const auto found = layers.find(gcode->getLayerNr());
    if (found == layers.end())
        return;
    if (gcode->getType() == BasicGcode::Cut) {
        qCDebug(lcSketchvaneCam) << "CAMMode::removeGcode" << "delete cut gcode";
        dropTabGraphs(static_cast<GcodeCut*>(gcode));
        Graph::noteDrawingChanged();
    }
    found->second->removeGcode(gcode);
}

void CAMMode::clear()
{
    RenderScene* scene = camScene();
    std::vector<BasicGcode*> gcodes;
    for (const auto& entry : layers) {
        if (scene)
            scene->removeObject(entry.second);
        const std::vector<BasicGcode*> own = entry.second->getGcodes();
        gcodes.insert(gcodes.end(), own.begin(), own.end());
    }
    for (BasicGcode* gcode : gcodes) {
        removeGcode(gcode);
        // Many operations go while the window goes on.
        GuiBreath::tick();
    }
    BasicGcode::setMaxGcodeNr(0);
    CAMLayer::setMaxLayerNr(0);
    DMFraeser::setMaxCutterNr(0);
    deleteDialog.clear();
    selectDialog.clear();
    exportDialog.clear();
    tabGraphs.clear();
    cutsByGraph.clear();
    layers.clear();
    Graph::noteDrawingChanged();
}

void CAMMode::showAllLayers()
{
    for (const auto& entry : layers)
        entry.second->visible = true;
    ModuleRegistry::instance()->updateView();
}

void CAMMode::showLayerSelection()
{
    for (const auto& entry : layers)
        entry.second->visible = false;
    if (CAMLayer* layer = currentLayer())
        layer->visible = true;
    ModuleRegistry::instance()->updateView();
    selectDialog.show();
}

void CAMMode::showOnlyType(int type)
{
    for (const auto& entry : layers) {
        for (int hidden : {int(BasicGcode::Cut), int(BasicGcode::Pocket), int(BasicGcode::Engrave)})
            entry.second->setTypeVisible(hidden, false);
        entry.second->setTypeVisible(type, true);
    }
    ModuleRegistry::instance()->updateView();
}

void CAMMode::showAllTypes()
{
    for (const auto& entry : layers)
        for (int type : {int(BasicGcode::Cut), int(BasicGcode::Pocket), int(BasicGcode::Engrave)})
            entry.second->setTypeVisible(type, true);
    ModuleRegistry::instance()->updateView();
}

void CAMMode::showExportDialog()
{
    qCDebug(lcSketchvaneCam) << "CAMMode::showExportDialog";
    exportDialog.show();
}

void CAMMode::showDeleteDialog()
{
    qCDebug(lcSketchvaneCam) << "CAMMode::showDeleteDialog";
    deleteDialog.show();
}

void CAMMode::writeElement(ElementOut& parent)
{
    ElementOut cam(parent, "CAM");
    cam.attribute("max_gcode_nr", BasicGcode::getMaxGcodeNr());
    cam.attribute("max_layer_nr", CAMLayer::getMaxLayerNr());
    cam.attribute("max_cutter_nr", DMFraeser::getMaxCutterNr());
    selectDialog.writeElement(cam);
}

template <typename Operation>
void CAMMode::loadGcodes(const QDomElement& layer, const QString& name)
{
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << "load" << name << "from xml";
    for (QDomElement child = layer.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name)) {
        auto* gcode = new Operation();
        gcode->loadFromXML(child);
        fileLoaded(gcode, name);
    }
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << "load" << name << "from xml done";
}

void CAMMode::fileLoaded(BasicGcode* gcode, const QString& name)
{
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << name << "loaded" << " Select layer " << gcode->getLayerNr()
                             << " cutter " << gcode->getCutterNr();
    selectDialog.externSelectLayerAndCutter(gcode->getLayerNr(), gcode->getCutterNr());
    if (!initGcode(gcode))
        qCWarning(lcSketchvaneCam) << "CAMMode::loadFromXML" << "operation" << gcode->getNr()
                                   << "names no layer or cutter of the project; left out";
    if (!addGcode(gcode))
        return;
    // The view takes the box of every operation at its next frame: taken here, between turns.
    QRectF box;
    gcode->drawnBounds(QTransform(), box);
}

bool CAMMode::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << "load CAM from xml";
    const QDomElement cam = node.firstChildElement(QStringLiteral("CAM"));
    if (cam.isNull())
        return false;
    QDomElement tiles = cam.firstChildElement(QStringLiteral("Fraeser_Layer"));
    if (!tiles.isNull()) {
        selectDialog.loadFromXML(tiles);
        qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << " Load Gcode";
        for (QDomElement layer = tiles.firstChildElement(QStringLiteral("DMLayerasButton")); !layer.isNull();
             layer = layer.nextSiblingElement(QStringLiteral("DMLayerasButton"))) {
            loadGcodes<GcodeCut>(layer, QStringLiteral("CutGcode"));
            loadGcodes<GcodeEngrave>(layer, QStringLiteral("EngraveGcode"));
            loadGcodes<GcodePocket>(layer, QStringLiteral("PocketGcode"));
        }
    }
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << "all Gcodes loaded";
    continueCounters(savedCounters(ElementIn(cam)));
    showAllLayers();
    return true;
}

bool CAMMode::readXml(XmlReader& reader)
{
    adopt(*readElement(reader));
    return true;
}

CAMMode::Loaded::Loaded() : gcodeCounter(BasicGcode::getMaxGcodeNr()), layerCounter(CAMLayer::getMaxLayerNr())
{
}

CAMMode::Loaded::~Loaded()
{
    if (adopted)
        return;
    // The operations wait for what they left to the pool before the counters are put back.
    operations.clear();
    tiles.clear();
    BasicGcode::setMaxGcodeNr(gcodeCounter);
    CAMLayer::setMaxLayerNr(layerCounter);
}

void CAMMode::Loaded::settle()
{
    for (Operations& layer : operations)
        for (std::vector<std::unique_ptr<BasicGcode>>& kind : layer)
            for (std::unique_ptr<BasicGcode>& gcode : kind)
                gcode->waitForReading();
}

std::unique_ptr<CAMMode::Loaded> CAMMode::readElement(XmlReader& reader)
{
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << "load CAM from xml";
    auto loaded = std::make_unique<Loaded>();
    loaded->counters = savedCounters(ElementIn(reader));
    bool tilesRead = false;
    while (reader.nextChild()) {
        if (reader.name() == QLatin1String("Fraeser_Layer") && !tilesRead) {
            tilesRead = true;
            readTiles(reader, *loaded);
        } else {
            reader.skip();
        }
    }
    return loaded;
}

void CAMMode::readTiles(XmlReader& reader, Loaded& loaded)
{
    static_assert(std::tuple_size<Loaded::Operations>::value == std::size(OperationElements));
    // Each operation is only started while the text is read, and finished as it is filed: what
    // it leaves to the pool is made while the reading goes on.
    while (reader.nextChild()) {
        if (reader.name() == QLatin1String("Fraeser")) {
            loaded.cutters.emplace_back();
            loaded.cutters.back().readAttributes(ElementIn(reader));
            reader.skip();
        } else if (reader.name() == QLatin1String("DMLayerasButton")) {
            loaded.tiles.push_back(std::make_unique<DMLayerasButton>());
            Loaded::Operations& read = loaded.operations.emplace_back();
            loaded.tiles.back()->readXml(reader, [&read](XmlReader& child) {
                for (size_t kind = 0; kind < read.size(); ++kind) {
                    if (child.name() == QLatin1String(OperationElements[kind])) {
                        read[kind].push_back(newOperation(kind));
                        read[kind].back()->startReading(child);
                        return;
                    }
                }
                child.skip();
            });
        } else {
            reader.skip();
        }
    }
}

void CAMMode::adopt(Loaded& loaded)
{
    // As from a document: every cutter and then every layer is made before any operation is
    // filed, so that an operation finds the layer and cutter it names wherever they stand; the
    // operations of each layer element are filed cuts first, then engravings, then pockets.
    loaded.adopted = true;
    // A tile is a form of its own; the first cutter's also decodes its picture, tens of
    // milliseconds on a busy machine: the window may go on between two.
    for (const DMFraeser& cutter : loaded.cutters) {
        selectDialog.loadCutter(cutter);
        GuiBreath::breathe();
    }
    for (std::unique_ptr<DMLayerasButton>& tile : loaded.tiles) {
        selectDialog.newLayer(tile.release());
        GuiBreath::breathe();
    }
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << " Load Gcode";
    for (Loaded::Operations& layer : loaded.operations) {
        for (size_t kind = 0; kind < layer.size(); ++kind) {
            const QString name = QLatin1String(OperationElements[kind]);
            for (std::unique_ptr<BasicGcode>& gcode : layer[kind]) {
                gcode->finishReading();
                fileLoaded(gcode.release(), name);
                // Between two operations filed the window may go on.
                GuiBreath::breathe();
            }
        }
    }
    loaded.operations.clear();
    loaded.cutters.clear();
    loaded.tiles.clear();
    qCDebug(lcSketchvaneCam) << "CAMMode::loadFromXML" << "all Gcodes loaded";
    continueCounters(loaded.counters);
    showAllLayers();
}

CAMMode::SavedCounters CAMMode::savedCounters(const ElementIn& cam)
{
    return {cam.integer("max_gcode_nr", 0), cam.integer("max_layer_nr", 0), cam.integer("max_cutter_nr", 0)};
}

void CAMMode::continueCounters(const SavedCounters& saved)
{
    // A hand-edited or older file can hold numbers at or above its counters; continuing below
    // them would give a used number again, and a layer replaces an operation of its number.
    int gcodeNr = saved.gcode;
    int layerNr = saved.layer;
    int cutterNr = saved.cutter;
    // The tab paths keep the numbers they were saved with, so that the project is written again
    // as it was read, unless a drawing graph or a tab path before has the number.
    // A project of thousands of cuts takes tens of milliseconds here: the window goes on
    // meanwhile, as while the operations are filed.
    std::set<uint32_t> graphsInUse;
    if (CADMode* cad = ModuleRegistry::instance()->getCadMode())
        for (const auto& entry : cad->getGraphs()) {
            graphsInUse.insert(entry.first);
            GuiBreath::tick();
        }
    for (GcodeCut* cut : cuts()) {
        cut->keepTabNumbersApart(graphsInUse);
        GuiBreath::tick();
    }
    uint32_t nodeNr = StrukturNode::getMaxNodeNr();
    uint32_t connectionNr = StrukturConnection::getMaxConnectionNr();
    uint32_t graphNr = StrukturGraph::getMaxGraphNr();
    for (DMLayerasButton* tile : selectDialog.layerButtons()) {
        layerNr = std::max(layerNr, tile->layer.getNr());
        for (BasicGcode* gcode : tile->layer.getGcodes())
            gcodeNr = std::max(gcodeNr, gcode->getNr() + 1);
    }
    for (DMFraeserAsButton* tile : selectDialog.cutterButtons())
        cutterNr = std::max(cutterNr, tile->cutter.nr + 1);
    // The tab paths, their points and their lines: numbers read or taken from the counters.
    for (const GcodeCut* cut : cuts()) {
        GuiBreath::tick();
        for (const TabPath& path : cut->tabPaths()) {
            graphNr = std::max(graphNr, path.nr + 1);
            if (!path.points.empty())
                nodeNr = std::max(nodeNr, path.highestPointNr() + 1);
            if (!path.lines.empty())
                connectionNr = std::max(connectionNr, path.highestLineNr() + 1);
        }
    }
    BasicGcode::setMaxGcodeNr(gcodeNr);
    CAMLayer::setMaxLayerNr(layerNr);
    DMFraeser::setMaxCutterNr(cutterNr);
    StrukturNode::setMaxNodeNr(nodeNr);
    StrukturConnection::setMaxConnectionNr(connectionNr);
    StrukturGraph::setMaxGraphNr(graphNr);
}
