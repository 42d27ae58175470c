#pragma once

#include "sketchvane/Mode/CAD/CADCircleMode.h"
#include "sketchvane/Mode/CAD/CADDeleteMode.h"
#include "sketchvane/Mode/CAD/CADPathMode.h"
#include "sketchvane/Mode/CAD/CADTextMode.h"
#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/editor/UiPie.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class ElementIn;
class Grid;
class RenderScene;
class Selector;
class StrukturConnection;

// The CAD side of a project: the drawing's graphs, owned by number, with the CAD pie menus, the
// grid, the selector over them, the CAD tools and the import dialog. Tools, importers and the delete tool add,
// merge and drop graphs only through it; every graph it holds is in the render scene. The
// project file keeps the drawing in its "CAD" element.
class CADMode : public QObject, public SaveableObject
{
    Q_OBJECT
public:
    explicit CADMode(QObject* parent = nullptr);
    ~CADMode() override;

    // Puts the pies, the grid and the tools into the scene and registers the container, which
    // binds the pie and tool states waiting for it.
    void registerInScene();

    // Takes ownership of the graph, files it under its number and shows it. A different graph
    // filed under that number leaves the scene and is destroyed.
    void addGraph(StrukturGraph* graph);
    // Takes the graph out of the scene and destroys the graph filed under its number.
    void removeGraph(StrukturGraph* graph);
    // Removes every graph without nodes.
    void removeEmptyGraphs();
    // Adds the connection, whose two nodes lie in graphs held here, and merges the second node's
    // graph into the first node's; the emptied graph goes.
    void mergeGraphs(const std::shared_ptr<StrukturConnection>& connection);
    // Empties the drawing for a new or loaded project: numbering from 0, no graphs, no pictures.
    void reset();
    // Recomputes the simple and closed flags of every graph.
    void calculateSimple();

    // Appends "CAD" with the three numbering counters, the graphs in ascending number and the
    // import dialog's "Importer".
    void writeElement(ElementOut& parent) override;
    // Reads the root's "CAD" child into the drawing (reset before); false when there is none.
    // The counters continue after the saved values and after every number loaded, so that a
    // file with counters behind its numbers cannot make new elements take numbers in use.
    bool loadFromXML(QDomNode& node) override;
    // The node, connection and graph counters a "CAD" element holds: 0 where missing.
    struct SavedCounters
    {
        uint node = 0;
        uint connection = 0;
        uint graph = 0;
    };
    static SavedCounters savedCounters(const ElementIn& cad);
    // A "CAD" element read but not yet shown: its graphs, its "Importer" and its counters.
    struct Loaded
    {
        StrukturGraphMap graphs;
        std::optional<std::vector<DialogImport::LoadedImage>> images;
        SavedCounters counters;
    };
    // Reads the "CAD" element the reader is in, to its end, leaving the drawing as it is; a
    // later graph of a number read before takes its place.
    static Loaded readElement(XmlReader& reader);
    // Shows what was read as the drawing (reset before), continuing the counters as
    // loadFromXML does.
    void adopt(Loaded& loaded);

    void showImport();
    void showDXFImport();

    UiPie* getMainPie() { return &mainPie; }
    UiPie* getDrawPie() { return &drawPie; }
    CADPathMode* getPathMode() { return &pathMode; }
    CADCircleMode* getCircleMode() { return &circleMode; }
    CADTextMode* getTextMode() { return &textMode; }
    CADDeleteMode* getDeleteMode() { return &deleteMode; }
    std::shared_ptr<Selector> getSelector() const { return selector; }
    std::shared_ptr<Grid> getGrid() const { return grid; }
    const StrukturGraphMap& getGraphs() const { return graphs; }
    DialogImport* getImportDialog() { return &importDialog; }

Q_SIGNALS:
    void resetSignal();

private:
    // Continues the numbering counters after loading: past the saved ones and the numbers loaded.
    void continueCounters(const SavedCounters& saved);
    // Once the event loop is free again (a drawing loaded, graphs filed), the selector makes
    // what its picks look up on the global pool, before the first pick needs it.
    void prepareSelectorSoon();
    // The view's scene; null before the main widget registers.
    static RenderScene* scene();

    UiPie mainPie;
    UiPie drawPie;
    std::shared_ptr<Grid> grid;
    CADPathMode pathMode;
    CADCircleMode circleMode;
    CADTextMode textMode;
    CADDeleteMode deleteMode;
    std::shared_ptr<Selector> selector;
    StrukturGraphMap graphs;
    DialogImport importDialog;
    bool selectorPrepareDue = false;
};
